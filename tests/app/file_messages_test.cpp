// The file, GROB and gallery messages in both languages: every kind has its own words in each
// language, the English text the window composes is exactly the one the file code reports
// (and the command-line tool prints), and the German text names the same file and reason.

#include "app/language/file_messages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <variant>
#include <vector>

#include "files/bmp_writer.h"
#include "files/qt/image_import.h"
#include "gallery/gallery_file.h"
#include "messages/message_table.h"

namespace monopx {
namespace {

// Checks one table: words in both languages, German not English, and no two kinds alike.
template <typename Kind, typename Words>
void expect_own_words(const char* table, const std::vector<Kind>& kinds, Words words) {
    // The sets hold views, not copies, so the words handed in must stay alive until the sizes are
    // compared at the end.
    std::set<std::string_view> german;
    std::set<std::string_view> english;
    for (Kind kind : kinds) {
        const std::string_view de = words(kind, Language::German);
        const std::string_view en = words(kind, Language::English);
        // The table name and the kind's number go into the message because one function checks
        // several tables, and the line of a failure alone would not tell which entry it was.
        EXPECT_FALSE(de.empty()) << table << " " << static_cast<int>(kind);
        EXPECT_FALSE(en.empty()) << table << " " << static_cast<int>(kind);
        EXPECT_NE(de, en) << table << " " << static_cast<int>(kind);
        german.insert(de);
        english.insert(en);
    }
    // A set drops duplicates, so two kinds sharing their words make it smaller than the list: 13
    // kinds with one shared text leave 12. Listing a kind twice would fail in the same way.
    EXPECT_EQ(german.size(), kinds.size()) << table;
    EXPECT_EQ(english.size(), kinds.size()) << table;
}

TEST(FileMessagesTest, EveryKindHasItsOwnWordsInBothLanguages) {
    using F = FileErrorKind;
    // The kinds are written out by hand, so a new one is checked only once it is added here. Other
    // is left out because its words are empty, which is checked separately below.
    const std::vector<F> file_kinds = {
        F::IsFolder,      F::CannotOpen,           F::CannotRead,  F::TooLarge,
        F::NoFileName,    F::CannotCreate,         F::CannotWrite, F::CannotFlush,
        F::CannotReplace, F::CannotRenameToBackup, F::NotAnImage,  F::WriteProtected,
        F::NotRegularFile};
    expect_own_words("file", file_kinds, words<F>);
    for (F kind : file_kinds) {  // the file code's English message is the table's English
        // With no reason given, the message is just the quoted name, a colon and the table's
        // words, so the file code and the window cannot drift apart in English.
        EXPECT_EQ(make_file_error(kind, "f").message,
                  "\"f\": " + std::string(words(kind, Language::English)));
    }
    EXPECT_TRUE(words(F::Other, Language::German).empty());

    using G = GrobErrorKind;
    const std::vector<G> grob_kinds = {G::NoKeyword, G::NoSize, G::DigitsMissing, G::NotGrobText};
    expect_own_words("grob", grob_kinds, words<G>);
    using GB = GrobBinaryErrorKind;
    const std::vector<GB> binary_kinds = {GB::HeaderOnly, GB::NotGrob, GB::SizesMissing,
                                          GB::LengthMismatch, GB::RowsMissing};
    expect_own_words("binary grob", binary_kinds, words<GB>);

    using B = BmpProblem;
    const std::vector<B> bmp_kinds = {B::NotBitmap,       B::UnknownHeader,   B::CutShort,
                                      B::EndsEarly,       B::UnsupportedSize, B::Compressed,
                                      B::UnsupportedDepth};
    expect_own_words("bmp", bmp_kinds, words<B>);

    using I = GalleryIndexProblem;
    expect_own_words(
        "gallery index",
        std::vector<I>{I::ShorterThanDirectory, I::TooLarge, I::EntryOutside, I::NoFreeEntry},
        words<I>);
    using S = GalleryFailure;
    // Damaged and File are not in this list; the gallery test further down provokes both and
    // checks their composed messages instead.
    expect_own_words(
        "gallery", std::vector<S>{S::Picture, S::EmptyPicture, S::WouldGrowLarge, S::UnknownAction},
        words<S>);
    using K = KeptFiles;
    expect_own_words("kept", std::vector<K>{K::FileAndOldBackup, K::FileAndCopyAsBackup}, words<K>);

    EXPECT_EQ(settings_read_only_words(Language::English), "the file is read-only");
    EXPECT_EQ(settings_read_only_words(Language::German), "die Datei ist schreibgeschützt");
}

class FileMessagesFolderTest : public ::testing::Test {
  protected:
    std::filesystem::path at(const char* name) const {
        return std::filesystem::path(folder_.path().toStdString()) / name;
    }
    // Binary mode keeps the bytes as given on each platform. The stream is a temporary, so the
    // file is flushed and closed when the statement ends and can be read straight away; a file
    // already there is replaced.
    static void put(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The window's English is the core's message; the German differs, but names the same
    // file and the same reason.
    static void expect_both(const QString& english, const QString& german,
                            const std::string& message, const std::string& file,
                            const std::string& reason) {
        EXPECT_EQ(english.toStdString(), message);
        EXPECT_NE(german, english);
        EXPECT_TRUE(german.startsWith('"' + QString::fromStdString(file) + "\": "))
            << german.toStdString();
        // An empty reason is contained in every string, so callers that pass "" skip this check
        // and rely on the file name and the difference between the languages.
        EXPECT_TRUE(german.contains(QString::fromStdString(reason))) << german.toStdString();
    }

    QTemporaryDir folder_;
};

TEST_F(FileMessagesFolderTest, FileErrorsOfTheFileCodeInBothLanguages) {
    std::vector<FileError> errors;
    // std::get throws if the call unexpectedly succeeded, so a missing error fails the test here
    // instead of comparing a made-up one later.
    errors.push_back(std::get<FileError>(read_file(at("nothing.gro"))));
    errors.push_back(std::get<FileError>(read_file(folder_.path().toStdString())));
    // The parent folders do not exist, so creating the file has to fail and the returned error can
    // be dereferenced.
    errors.push_back(*write_file_atomically(at("no") / "folder" / "bild.hpg", "x"));
    // The data comes from memory; the name merely labels the error and no such file is needed.
    errors.push_back(std::get<FileError>(load_image_data("kein Bild", "kaputt.png")));
    // The order must match the push_back calls above, since the loop pairs both lists by index.
    const FileErrorKind expected[] = {FileErrorKind::CannotOpen, FileErrorKind::IsFolder,
                                      FileErrorKind::CannotCreate, FileErrorKind::NotAnImage};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const FileError& e = errors[i];
        EXPECT_EQ(e.kind, expected[i]) << e.message;
        expect_both(file_error_text(e, Language::English), file_error_text(e, Language::German),
                    e.message, e.file, e.reason);
    }
    // Index 2 is the failed creation. Its complete German sentence is checked once, to fix where
    // the quotes, the colon and the bracketed reason go; the reason itself is taken from the error
    // because its wording depends on the system.
    EXPECT_EQ(file_error_text(errors[2], Language::German).toStdString(),
              '"' + errors[2].file + "\": kann nicht angelegt werden (" + errors[2].reason + ')');

    // An error only described by its message shows that message in both languages.
    const FileError other{"\"x\": disk full"};
    EXPECT_EQ(file_error_text(other, Language::German), QStringLiteral("\"x\": disk full"));
    EXPECT_EQ(file_error_text(other, Language::English), QStringLiteral("\"x\": disk full"));
}

TEST(FileMessagesTest, GrobErrorsInBothLanguages) {
    // Each input stops at a different point of reading. An 8 by 2 GROB needs two hex digits a row,
    // four in all, so "FF1" is one short. The rows of a 131 by 64 picture take at least 131 * 64 /
    // 8 = 1048 bytes, so cutting the binary form to 600 bytes loses some of them.
    const struct {
        std::string bytes;
        const char* german;
    } cases[] = {
        {"%%HP: T(3);", "\"a.gro\": die Datei endet vor dem Schlüsselwort GROB"},
        {"GROB 8", "\"a.gro\": die Datei endet vor der Breite und Höhe des GROB"},
        {"GROB 8 2 FF1", "\"a.gro\": die Datei endet, bevor alle Ziffern des GROB gelesen wurden"},
        // A binary GROB is read wherever GROB text is, and its errors are worded alike.
        {"HPHP48-E", "\"a.gro\": die Datei endet vor dem GROB-Objekt"},
        {grob_binary_bytes(MonoBitmap(131, 64)).substr(0, 600),
         "\"a.gro\": die Datei endet, bevor alle Zeilen des GROB gelesen wurden"},
    };
    for (const auto& c : cases) {
        const auto got = read_grob_any(c.bytes);
        ASSERT_TRUE(std::holds_alternative<GrobAnyError>(got)) << c.bytes;
        const GrobAnyError& e = std::get<GrobAnyError>(got);
        const QString file = QStringLiteral("a.gro");
        EXPECT_EQ(grob_error_text(file, e, Language::English).toStdString(),
                  "\"a.gro\": " + message_of(e));
        // The expected texts contain umlauts in UTF-8, so they are converted with fromUtf8; a
        // Latin-1 conversion would turn each umlaut into two characters.
        EXPECT_EQ(grob_error_text(file, e, Language::German), QString::fromUtf8(c.german));
    }
}

TEST_F(FileMessagesFolderTest, GalleryFailuresInBothLanguagesAndRefusalsAsTheStoreWordsThem) {
    const std::filesystem::path file = at("HP_GAL.BMP");
    const std::string name = display_name(file);
    const std::string picture = bmp_bytes(MonoBitmap(8, 8));
    std::int16_t number = 0;
    MonoBitmap bitmap(4, 4);
    // Writes the gallery file anew and resets number and bitmap before each call, so no case
    // depends on what an earlier one left behind.
    const auto outcome = [&](const std::string& bytes, std::string_view action, int k) {
        put(file, bytes);
        number = static_cast<std::int16_t>(k);
        bitmap = MonoBitmap(4, 4);
        return gallery_store(action, file, number, bitmap);
    };
    // The cases share one file name. The entries of a braced list are evaluated in order, so each
    // outcome is complete before the next overwrites the file, and the loop below works on stored
    // results alone.
    const struct {
        GalleryOutcome got;
        GalleryFailure failure;
        const char* german_part;
    } cases[] = {
        {outcome(std::string(799, '\xFF'), "bildanzahl", 0), GalleryFailure::Damaged,
         "die Galeriedatei ist beschädigt: sie ist kürzer als ihr Verzeichnis"},
        {outcome(picture + directory_bytes({0, 5000}), "bildanzahl", 0), GalleryFailure::Damaged,
         "der Verzeichniseintrag von Bild 2 zeigt außerhalb ihrer Bilder"},
        {outcome(picture + std::string(40, 'j') +
                     directory_bytes({0, static_cast<std::int32_t>(picture.size())}),
                 "lesen", 2),
         GalleryFailure::Picture, "Bild 2 der Galerie kann nicht gelesen werden: es ist keine"},
        {outcome(empty_gallery(), "nachsehen", 0), GalleryFailure::UnknownAction,
         "die Galerie kennt keine Aktion \"nachsehen\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.failure, c.failure) << c.got.message;
        const QString german = gallery_message_text(c.got, Language::German);
        expect_both(gallery_message_text(c.got, Language::English), german, c.got.message, name,
                    "");
        // Checks the German detail, which expect_both cannot do here as it is given no reason.
        // Numbers in the text count from 1: the second directory entry, 5000, lies beyond the
        // stored bytes and is reported as Bild 2.
        EXPECT_TRUE(german.contains(QString::fromUtf8(c.german_part))) << german.toStdString();
    }

    MonoBitmap empty(0, 0);
    // A valid empty gallery is put in place first, so the failure can come only from the bitmap
    // without pixels.
    put(file, empty_gallery());
    const GalleryOutcome not_stored = gallery_store("schreiben", file, number, empty);
    EXPECT_EQ(not_stored.failure, GalleryFailure::EmptyPicture);
    expect_both(gallery_message_text(not_stored, Language::English),
                gallery_message_text(not_stored, Language::German), not_stored.message, name, "");

    std::filesystem::remove(file);
    // A folder now carries the gallery's name, which makes reading fail at the file level and not
    // because of damaged contents.
    std::filesystem::create_directories(file);
    const GalleryOutcome folder = gallery_store("bildanzahl", file, number, bitmap);
    EXPECT_EQ(folder.failure, GalleryFailure::File);
    expect_both(gallery_message_text(folder, Language::English),
                gallery_message_text(folder, Language::German), folder.message, name, "");

    // With nothing under that name, asking for picture 5 is a refusal and not a failure. The
    // window shows the store's own sentence for it, so the German words are expected in both
    // languages.
    std::filesystem::remove(file);
    number = 5;
    const GalleryOutcome refused = gallery_store("lesen", file, number, bitmap);
    ASSERT_EQ(refused.status, GalleryOutcome::Status::Refused);
    for (Language language : {Language::German, Language::English}) {
        EXPECT_EQ(gallery_message_text(refused, language),
                  QStringLiteral("Diese Bildnummer existiert nicht"));
    }
}

}  // namespace
}  // namespace monopx
