#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "transfer/kermit_engine.h"
#include "transfer/qt/transfer_dialog_texts.h"
#include "transfer/transfer_error.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace monopx {

enum class TransferDirection { Send, Receive };

// What the dialog is asked to do; everything is plain data, nothing of the window.
struct TransferRequest {
    TransferDirection direction = TransferDirection::Send;
    QByteArray bytes{};            // Send: the file as it goes (the HPG text)
    QString file_name{};           // Send: the proposed name for the F packet ("PICT.HPG")
    QString port{};                // the port chosen last time; empty for the first in the list
    int baud = 9600;               // the speed chosen last time
    Parity parity = Parity::None;  // the parity chosen last time
    // Receive: the variable asked of a Kermit server last time; empty waits for SEND.
    QString server_name{};
    bool finish_server = false;  // FINISH to the server afterwards, as chosen last time
    TransferDialogTexts texts = TransferDialogTexts::english();
    kermit::TransferOptions options{};
    // Receive: called on the GUI thread with the file that arrived, before the dialog closes.
    std::function<void(const QByteArray& bytes, const QString& name)> on_received{};
};

struct TransferOutcome {
    bool completed = false;              // the file went, or one arrived
    std::optional<TransferError> error;  // why the last attempt failed (Cancelled included)
    QString port;                        // as chosen in the dialog: keep them for next time
    int baud = 9600;
    Parity parity = Parity::None;
    QString file_name;    // the name that was sent, or the name the file arrived with
    QString server_name;  // Receive: the variable asked of the server, empty for none
    bool finish_server = false;
    QByteArray received;  // Receive: the bytes of the file as they came
};

// A small dialog for one Kermit transfer over a serial port: the port (from the system's list,
// the open pseudo-terminals or a typed device path), the speed, the parity (a receive with
// "none" takes the one the calculator's first packet shows, and the choice shows it), the name on
// the calculator when sending, the variable to fetch from a Kermit server when receiving, whether
// to FINISH the server afterwards, a progress bar and Cancel. The transfer runs in a thread of its
// own; the dialog stays responsive. It closes by itself when the transfer completed (accepted), a
// receive as soon as the file is there; a failure is shown in it and may be retried.
class TransferDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TransferDialog(TransferRequest request, QWidget* parent = nullptr);
    ~TransferDialog() override;

    const TransferOutcome& outcome() const { return outcome_; }
    bool running() const { return worker_ != nullptr; }

    // Shows the dialog modally and returns what happened.
    static TransferOutcome run(TransferRequest request, QWidget* parent = nullptr);

    // What Send / Receive does; false when an input is missing (the reason is shown).
    bool start();

    void reject() override;

  private:
    void build();
    void show_progress(qint64 done, qint64 total);
    void transfer_ended(int run, std::optional<TransferError> error, QByteArray received,
                        QString name);
    // Receive: the whole file came; the receiver still listens a little (or FINISH follows).
    void file_arrived(int run, QByteArray received, QString name);
    // Keeps the file that came and hands it on (on_received), once per transfer.
    void take_file(const QByteArray& received, const QString& name);
    void set_inputs_enabled(bool enabled);
    // Receive with "none": the line took the parity of the calculator's first packet.
    void parity_adopted(int run, Parity parity);

    TransferRequest request_;
    TransferOutcome outcome_;
    // Shared with the worker, which may outlive the dialog (see lingering_transfers).
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    bool close_when_ended_ = false;
    bool arrived_ = false;  // Receive: the file is here, whatever follows on the line
    int run_ = 0;           // counts the starts: a worker handed on reports nothing any more
    QThread* worker_ = nullptr;

    QComboBox* port_ = nullptr;
    QComboBox* speed_ = nullptr;
    QComboBox* parity_ = nullptr;
    QLineEdit* file_name_ = nullptr;
    QLineEdit* server_name_ = nullptr;
    QCheckBox* finish_server_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

}  // namespace monopx
