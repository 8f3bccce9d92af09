/*
 * Shows the form for one Kermit transfer and runs it on a worker thread. A start checks the
 * inputs, copies what the worker needs and launches it; the worker drives the engines and reports
 * back only through calls queued to the dialog's thread, so widgets and outcome_ are touched there
 * alone. Reports of an adopted parity, an arrived file and the end carry the number of their run
 * and are dropped once run_ has moved on. The shared cancel_ flag is the only state both threads
 * use. A received file may close the dialog while its worker is still listening; that worker is
 * then handed to lingering_transfers.
 */
#include "transfer/qt/transfer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <memory>
#include <tuple>
#include <utility>

#include "transfer/calculator_name.h"
#include "transfer/kermit_command.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/peer_text.h"
#include "transfer/qt/lingering_transfers.h"
#include "transfer/serial_line.h"
#include "transfer/serial_ports.h"
#include "transfer/serial_setting.h"

namespace monopx {

namespace {

// Has `call` run with the dialog on its own thread, later, unless the dialog is gone by then.
template <typename Call>
void post(const QPointer<TransferDialog>& self, Call call) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, call] {
            // Tested again when the queued call runs, on the thread the dialog lives on, so it
            // cannot vanish between this test and the call.
            if (self) {
                call(*self);
            }
        },
        Qt::QueuedConnection);
}

// The bytes as they came and the name shown in the caption (the other side's text, so
// written out).
std::pair<QByteArray, QString> shown_file(const kermit::ReceivedFile& file) {
    // This QByteArray constructor copies the bytes, so the pair stays valid after the receiver
    // that owns the file is gone.
    return {QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())),
            QString::fromStdString(printable_text(file.name))};
}

}  // namespace

TransferDialog::TransferDialog(TransferRequest request, QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
    // Filled from the request first, so a dialog closed without a start still returns the earlier
    // choices, and because build() preselects speed and parity from outcome_. A speed that
    // is_serial_speed refuses becomes the default here.
    outcome_.port = request_.port;
    outcome_.baud = is_serial_speed(request_.baud) ? request_.baud : kDefaultSerialSpeed;
    outcome_.parity = request_.parity;
    outcome_.file_name = request_.file_name;
    outcome_.server_name = request_.server_name;
    outcome_.finish_server = request_.finish_server;
    build();
}

TransferDialog::~TransferDialog() {
    // worker_ is null when no transfer runs or when its thread was handed on. Otherwise the thread
    // must have ended before it is deleted, as destroying a running QThread aborts the program;
    // raising the flag first keeps the wait short.
    if (worker_) {
        *cancel_ = true;
        worker_->wait();
        delete worker_;
    }
}

void TransferDialog::build() {
    const TransferDialogTexts& t = request_.texts;
    const bool sending = request_.direction == TransferDirection::Send;
    setWindowTitle(sending ? t.send_title : t.receive_title);

    port_ = new QComboBox(this);
    port_->setEditable(true);
    port_->setObjectName(QStringLiteral("port"));
    // The system's ports, then the pseudo-terminals, where an emulator's line is.
    for (const std::string& port : offered_ports()) {
        port_->addItem(QString::fromStdString(port));
    }
    if (!request_.port.isEmpty()) {
        // A remembered port that is no longer in the list is put into the edit field as if typed,
        // so it is not lost. With no remembered port the first entry stays selected.
        const int at = port_->findText(request_.port);
        if (at >= 0) {
            port_->setCurrentIndex(at);
        } else {
            port_->setEditText(request_.port);
        }
    }

    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("speed"));
    for (int baud : kSerialSpeeds) {
        speed_->addItem(QString::number(baud), baud);
    }
    speed_->setCurrentIndex(speed_->findData(outcome_.baud));

    // The calculator's IOPAR numbers them 0 .. 4 in this order.
    parity_ = new QComboBox(this);
    parity_->setObjectName(QStringLiteral("parity"));
    for (Parity parity : kParities) {
        // The enum value travels as item data, so start() and parity_adopted() work by value and
        // do not depend on the translated label.
        parity_->addItem(t.parity_name(parity), static_cast<int>(parity));
    }
    parity_->setCurrentIndex(parity_->findData(static_cast<int>(outcome_.parity)));

    auto* line = new QHBoxLayout;
    line->addWidget(speed_, 1);
    auto* parity_label = new QLabel(t.parity, this);
    parity_label->setBuddy(parity_);
    line->addWidget(parity_label);
    line->addWidget(parity_, 1);

    auto* form = new QFormLayout;
    form->addRow(t.port, port_);
    form->addRow(t.speed, line);
    // Only one of file_name_ and server_name_ is created, depending on the direction; the other
    // stays null for the life of the dialog.
    if (sending) {
        // The calculator refuses a name that is no variable name: the proposal is made one.
        const std::string proposed = request_.file_name.toStdString();
        file_name_ =
            new QLineEdit(QString::fromStdString(
                              is_calculator_name(proposed) ? proposed : calculator_name(proposed)),
                          this);
        file_name_->setObjectName(QStringLiteral("file_name"));
        form->addRow(t.file_name, file_name_);
    } else {
        server_name_ = new QLineEdit(request_.server_name, this);
        server_name_->setObjectName(QStringLiteral("server_name"));
        form->addRow(t.server_name, server_name_);
    }
    finish_server_ = new QCheckBox(t.finish_server, this);
    finish_server_->setObjectName(QStringLiteral("finish_server"));
    finish_server_->setChecked(request_.finish_server);
    form->addRow(QString(), finish_server_);

    status_ = new QLabel(sending ? t.send_hint : t.receive_hint, this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);

    start_ = new QPushButton(sending ? t.send : t.receive, this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setDefault(true);
    cancel_button_ = new QPushButton(t.cancel, this);
    cancel_button_->setObjectName(QStringLiteral("cancel"));
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    // Escape and the window's close button also go through the virtual reject(), so each way out
    // asks a running transfer to stop first.
    connect(cancel_button_, &QPushButton::clicked, this, &TransferDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel_button_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

bool TransferDialog::start() {
    // One worker at a time: a second start would overwrite the only pointer to the running thread.
    // The checks below come before any change to outcome_ or run_, so a refused start leaves both
    // as they were.
    if (worker_) {
        return false;
    }
    const TransferDialogTexts& t = request_.texts;
    const QString port = port_->currentText().trimmed();
    if (port.isEmpty()) {
        status_->setText(t.no_port);
        return false;
    }
    const bool sending = request_.direction == TransferDirection::Send;
    const QString name = sending ? file_name_->text().trimmed() : QString();
    if (sending && name.isEmpty()) {
        status_->setText(t.no_file_name);
        return false;
    }
    if (sending && !is_calculator_name(name.toStdString())) {
        status_->setText(t.invalid_name);
        return false;
    }
    const QString server_name = sending ? QString() : server_name_->text().trimmed();
    outcome_.port = port;
    outcome_.baud = speed_->currentData().toInt();
    outcome_.parity = static_cast<Parity>(parity_->currentData().toInt());
    // When sending there is no server field, so the name remembered from the request is left in
    // outcome_ for the next receive.
    if (!sending) {
        outcome_.server_name = server_name;
    }
    outcome_.finish_server = finish_server_->isChecked();
    outcome_.error.reset();
    // A receiver still listening after its file would hold the port.
    lingering_transfers::stop_all();
    *cancel_ = false;
    close_when_ended_ = false;
    arrived_ = false;
    // Gives this start its own number. If run 1 hands its worker on, run_ becomes 2, and the late
    // transfer_ended(1, ...) no longer matches and does nothing.
    const int run = ++run_;
    set_inputs_enabled(false);
    progress_->setValue(0);
    if (sending) {
        outcome_.file_name = name;
        progress_->setRange(0, 100);
        show_progress(0, request_.bytes.size());
    } else {
        // How much will come is not known: the bar only shows that something happens.
        progress_->setRange(0, 0);
        status_->setText(t.waiting);
    }

    // The worker reports through queued calls; a dialog gone in between is not touched.
    QPointer<TransferDialog> self(this);
    auto progress = [self](std::int64_t done, std::int64_t total) {
        post(self, [done, total](TransferDialog& dialog) { dialog.show_progress(done, total); });
    };
    // From here on the worker's inputs are copied on the GUI thread. The thread function captures
    // these copies and the guarded pointer but not `this`, which lets it go on after the dialog
    // has closed.
    const kermit::TransferOptions options = request_.options;
    const SerialLineSettings line{port.toStdString(), outcome_.baud, outcome_.parity};
    const std::string bytes(request_.bytes.constData(),
                            static_cast<std::size_t>(request_.bytes.size()));
    const std::string file_name = name.toStdString();
    const std::string get = server_name.toStdString();
    const bool finish_server = outcome_.finish_server;
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    auto adopted = [self, run](Parity parity) {
        post(self, [run, parity](TransferDialog& dialog) { dialog.parity_adopted(run, parity); });
    };
    // The thread has no parent. It belongs to worker_ until transfer_ended() or the destructor
    // deletes it, or file_arrived() hands it on.
    worker_ = QThread::create([self, run, sending, options, line, bytes, file_name, progress, get,
                               finish_server, cancel, adopted] {
        std::unique_ptr<kermit::KermitEngine> engine;
        kermit::KermitReceiver* receiver = nullptr;
        if (sending) {
            engine = std::make_unique<kermit::KermitSender>(file_name, bytes, options, progress);
        } else {
            auto r = std::make_unique<kermit::KermitReceiver>(get, options, progress);
            receiver = r.get();
            // The raw pointer stays good because `engine` takes the receiver over below and keeps
            // it until the thread function returns. The callback must be set before the transfers
            // run, since it reports the file ahead of the end of listening.
            receiver->set_on_complete([self, run, receiver] {
                auto [received, name] = shown_file(receiver->files().front());
                post(self,
                     [run, received = std::move(received), name = std::move(name)](
                         TransferDialog& dialog) { dialog.file_arrived(run, received, name); });
            });
            engine = std::move(r);
        }
        // FINISH goes on the same opened line: a pseudo-terminal pair may end when closed.
        kermit::KermitCommand finish = kermit::KermitCommand::finish_server(options);
        // The order matters: the file transfer is first and FINISH second, and the first engine
        // also decides whether the line may adopt a parity.
        std::vector<kermit::KermitEngine*> engines{engine.get()};
        if (finish_server) {
            engines.push_back(&finish);
        }
        std::optional<TransferError> error =
            run_serial_line_transfers(engines, line, cancel.get(), adopted);
        QByteArray received;
        QString received_name;
        // Looked at even after an error, so a file that came before a later step failed still
        // reaches transfer_ended().
        if (receiver && !receiver->files().empty()) {
            std::tie(received, received_name) = shown_file(receiver->files().front());
        }
        // Posted last. Queued calls to one object from one thread are run in order, so a parity or
        // file report of this run is handled before its end.
        post(self, [run, error, received, received_name](TransferDialog& dialog) {
            dialog.transfer_ended(run, error, received, received_name);
        });
    });
    // The reports are queued, so none can be handled before start() has returned to the event
    // loop.
    worker_->start();
    return true;
}

// Selecting the entry by its data shows the adopted parity in the form; a report from an earlier
// run must not change a newer choice.
void TransferDialog::parity_adopted(int run, Parity parity) {
    if (run != run_) {
        return;
    }
    // Kept like a choice: the next transfer starts with it.
    outcome_.parity = parity;
    parity_->setCurrentIndex(parity_->findData(static_cast<int>(parity)));
}

void TransferDialog::show_progress(qint64 done, qint64 total) {
    const TransferDialogTexts& t = request_.texts;
    if (total > 0) {
        // Multiplied in 64 bits before dividing, so the fraction is not lost: 25 of 200 bytes
        // gives 2500 / 200 = 12, rounded down.
        progress_->setValue(static_cast<int>(done * 100 / total));
        status_->setText(t.sent.arg(done).arg(total));
    } else if (total == 0) {
        // An empty file would divide by zero above, so it counts as fully sent.
        progress_->setValue(100);
        status_->setText(t.sent.arg(0).arg(0));
    } else {
        // A negative total means the size is unknown; only the text changes and the bar keeps its
        // busy state.
        status_->setText(t.received.arg(done));
    }
}

void TransferDialog::file_arrived(int run, QByteArray received, QString name) {
    // Takes the file once per run, and only while this dialog still owns the worker it would hand
    // on.
    if (run != run_ || arrived_ || !worker_) {
        return;
    }
    take_file(received, name);
    outcome_.completed = true;
    progress_->setRange(0, 100);
    progress_->setValue(100);
    if (outcome_.finish_server) {
        // FINISH goes when the receiver is done listening; the dialog shows how that ends.
        return;
    }
    status_->setText(request_.texts.complete);
    set_inputs_enabled(true);
    // The handover goes in this order: adopt() gets the thread with the very flag it polls, then
    // worker_ is cleared so the destructor does not wait for it, and run_ moves on so its end
    // report is ignored.
    lingering_transfers::adopt(worker_, cancel_);
    worker_ = nullptr;
    ++run_;
    // A fresh flag, because the next start() writes false to cancel_ and would otherwise undo a
    // stop asked of the worker handed on.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    accept();
}

void TransferDialog::take_file(const QByteArray& received, const QString& name) {
    // Marks the file as taken before the callback runs; file_arrived() and transfer_ended() both
    // test this.
    arrived_ = true;
    outcome_.received = received;
    outcome_.file_name = name;
    if (request_.on_received) {
        request_.on_received(received, name);
    }
}

void TransferDialog::transfer_ended(int run, std::optional<TransferError> error,
                                    QByteArray received, QString name) {
    if (run != run_) {
        return;
    }
    if (worker_) {
        // The end is reported from inside the thread function, so the thread may still be
        // finishing; it has to be over before the delete.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    set_inputs_enabled(true);
    progress_->setRange(0, 100);
    outcome_.error = error;
    if (request_.direction == TransferDirection::Receive && !arrived_ && !received.isEmpty()) {
        // Whatever failed afterwards, the file is here: it is not lost.
        take_file(received, name);
    }
    // A file that arrived counts even with an error. If the GET succeeds and FINISH fails,
    // completed is true, error is set, the bar shows 100 and the text is not_finished with the
    // reason.
    outcome_.completed = !error || arrived_;
    if (!error) {
        progress_->setValue(100);
        status_->setText(request_.texts.complete);
        // A transfer that succeeds although Cancel was pressed is still accepted, because this
        // returns before close_when_ended_ is looked at.
        accept();
        return;
    }
    progress_->setValue(arrived_ ? 100 : 0);
    status_->setText(arrived_ ? request_.texts.not_finished.arg(request_.texts.error_text(*error))
                              : request_.texts.error_text(*error));
    cancel_button_->setText(request_.texts.close);
    // The closing that reject() put off while the worker was running happens here.
    if (close_when_ended_) {
        QDialog::reject();
    }
}

void TransferDialog::reject() {
    if (worker_) {
        // The worker sends its E packet and ends within a few tenths of a second.
        *cancel_ = true;
        close_when_ended_ = true;
        // Stays disabled until transfer_ended() calls set_inputs_enabled(), so the stop is
        // requested once.
        cancel_button_->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void TransferDialog::set_inputs_enabled(bool enabled) {
    port_->setEnabled(enabled);
    speed_->setEnabled(enabled);
    parity_->setEnabled(enabled);
    if (file_name_) {
        file_name_->setEnabled(enabled);
    }
    if (server_name_) {
        server_name_->setEnabled(enabled);
    }
    finish_server_->setEnabled(enabled);
    start_->setEnabled(enabled);
    // Enabled whatever the argument, because Cancel has to work while the other inputs are locked.
    cancel_button_->setEnabled(true);
}

TransferOutcome TransferDialog::run(TransferRequest request, QWidget* parent) {
    TransferDialog dialog(std::move(request), parent);
    // exec() runs its own event loop, which delivers the worker's queued reports; the outcome is
    // copied out before the dialog is destroyed.
    dialog.exec();
    return dialog.outcome();
}

}  // namespace monopx
