/*
 * Measures a PDF from its raw bytes, without a real parser. probe_pdf matches the page count and
 * sheet size in the text, then inflates one stream after another and passes those with drawing
 * operators to scan_content. That replays the matrix operators and appends a box for each drawn
 * object to one shared list, which probe_pdf finally converts from points to millimetres and from
 * a bottom-left to a top-left origin.
 */
#include "printing/pdf_probe.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace monopx {

namespace {

// An inch is 72 points or 25.4 mm, so 595 points make 209.9 mm, about the width of A4.
constexpr double kMmPerPoint = 25.4 / 72.0;

// A PDF matrix [a b c d e f]; points are row vectors, so p' = p x M.
using Matrix = std::array<double, 6>;

// The order matters: a shift by 3, then scaling by 2 with a shift by 10, puts the origin at 3 x 2
// + 10 = 16; the other way round it lands at 13.
Matrix multiply(const Matrix& m, const Matrix& n) {  // m then n
    return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

// Gives an empty array for data that does not inflate, so the caller finds no operators in it. The
// length 4 is needed because the prefix begins with a zero byte, which would otherwise end the
// string.
QByteArray inflate(const QByteArray& deflated) {
    // qUncompress wants the expected size in front; it grows its buffer when that is short.
    QByteArray framed("\x00\x00\x10\x00", 4);
    framed += deflated;
    return qUncompress(framed);
}

// Follows the graphics state of one content stream and records where each XObject is drawn,
// as a box in points from the bottom-left corner of the page.
void scan_content(const QByteArray& content, std::vector<std::array<double, 4>>& boxes) {
    std::vector<Matrix> stack;
    Matrix ctm{1, 0, 0, 1, 0, 0};
    std::vector<double> operands;
    const QList<QByteArray> tokens = content.simplified().split(' ');
    for (const QByteArray& token : tokens) {
        bool is_number = false;
        const double value = token.toDouble(&is_number);
        if (is_number) {
            operands.push_back(value);
            continue;
        }
        if (token == "q") {
            stack.push_back(ctm);
        } else if (token == "Q" && !stack.empty()) {
            ctm = stack.back();
            stack.pop_back();
        } else if (token == "cm" && operands.size() >= 6) {
            const auto* m = &operands[operands.size() - 6];
            // The new matrix applies first, then the one in force so far.
            ctm = multiply(Matrix{m[0], m[1], m[2], m[3], m[4], m[5]}, ctm);
        } else if (token == "Do") {
            // The unit square of the XObject, through the current matrix.
            double xs[4], ys[4];
            // A negative scale swaps the edges, so the box is taken from all four corners: [100 0
            // 0 -50 10 200] spans 10 to 110 across and 150 to 200 up.
            const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (int i = 0; i < 4; ++i) {
                xs[i] = corners[i][0] * ctm[0] + corners[i][1] * ctm[2] + ctm[4];
                ys[i] = corners[i][0] * ctm[1] + corners[i][1] * ctm[3] + ctm[5];
            }
            boxes.push_back({*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                             *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)});
        }
        // A name such as the one before Do is itself an operand; anything else here is an operator
        // that has used up its numbers.
        if (!token.startsWith('/')) {
            operands.clear();
        }
    }
}

}  // namespace

PdfProbe probe_pdf(const QString& path) {
    PdfProbe probe;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Pages stays 0 and images_mm empty.
        return probe;
    }
    const QByteArray pdf = file.readAll();
    const QString text = QString::fromLatin1(pdf);
    probe.pages =
        static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))));
    const QRegularExpressionMatch media =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(text);
    double page_height_pt = 0;
    if (media.hasMatch()) {
        probe.media_width_mm = media.captured(1).toDouble() * kMmPerPoint;
        page_height_pt = media.captured(2).toDouble();
        probe.media_height_mm = page_height_pt * kMmPerPoint;
    }
    std::vector<std::array<double, 4>> boxes;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
            at += 6;
            continue;
        }
        qsizetype begin = at + 6;
        // The line end after the keyword is not part of the compressed data.
        if (pdf.mid(begin, 2) == "\r\n") {
            begin += 2;
        } else if (begin < pdf.size() && pdf[begin] == '\n') {
            begin += 1;
        }
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) {
            break;
        }
        const QByteArray content = inflate(pdf.mid(begin, end - begin));
        if (content.contains(" Do") && content.contains(" cm")) {
            scan_content(content, boxes);
        }
        at = end + 9;
    }
    for (const auto& b : boxes) {
        // b[3] is the upper edge measured from the bottom: on a page 842 points high, 785.3 leaves
        // 56.7 points, or 20 mm, above the picture.
        probe.images_mm.push_back({b[0] * kMmPerPoint, (page_height_pt - b[3]) * kMmPerPoint,
                                   (b[2] - b[0]) * kMmPerPoint, (b[3] - b[1]) * kMmPerPoint});
    }
    return probe;
}

}  // namespace monopx
