/*
 * Carries the transfer's bytes over a QSerialPort with blocking calls. open() must succeed before
 * write() and read() are used. Both report failure only by their return value; failure_reason()
 * then gives the port's own text for it.
 */
#include "transfer/qt/serial_channel.h"

namespace monopx {

namespace {

// Writing a packet at 2400 bits per second takes well under a second; this is the bound for a
// line that does not take bytes at all.
constexpr int kWriteWaitMs = 10000;

}  // namespace

std::optional<TransferError> SerialChannel::open(const QString& port, int baud) {
    port_.setPortName(port);
    if (!port_.open(QIODevice::ReadWrite)) {
        return make_transfer_error(TransferErrorKind::PortNotOpened, port.toStdString(),
                                   port_.errorString().toStdString());
    }
    const bool set = port_.setBaudRate(baud) && port_.setDataBits(QSerialPort::Data8) &&
                     port_.setParity(QSerialPort::NoParity) &&
                     port_.setStopBits(QSerialPort::OneStop) &&
                     port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        // The error is built before close(), because closing a QIODevice resets its error string.
        auto error = make_transfer_error(TransferErrorKind::PortNotOpened, port.toStdString(),
                                         port_.errorString().toStdString());
        port_.close();
        return error;
    }
    // Drops bytes still buffered from before, so they are not taken for part of this transfer.
    port_.clear();
    return std::nullopt;
}

bool SerialChannel::write(std::string_view bytes) {
    qint64 done = 0;
    while (done < static_cast<qint64>(bytes.size())) {
        const qint64 n = port_.write(bytes.data() + done, static_cast<qint64>(bytes.size()) - done);
        if (n < 0) {
            return false;
        }
        done += n;
    }
    // QSerialPort::write() only fills a buffer, and without an event loop the waiting is what
    // drains it. The time limit applies to each wait, not to the whole packet.
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(kWriteWaitMs)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> SerialChannel::read(std::chrono::milliseconds wait) {
    // Buffered bytes are checked first, since waitForReadyRead() waits for new ones. No value
    // means the line failed; an empty string means that nothing came in time.
    if (port_.bytesAvailable() == 0 && !port_.waitForReadyRead(static_cast<int>(wait.count()))) {
        if (port_.error() != QSerialPort::TimeoutError && port_.error() != QSerialPort::NoError) {
            return std::nullopt;
        }
        // Clears the timeout so that it does not linger as the port's error.
        port_.clearError();
        return std::string();
    }
    const QByteArray bytes = port_.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string SerialChannel::failure_reason() const {
    return port_.errorString().toStdString();
}

}  // namespace monopx
