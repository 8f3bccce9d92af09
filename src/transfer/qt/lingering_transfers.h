#pragma once

#include <atomic>
#include <memory>

class QThread;

namespace monopx {

// Transfers whose work is done but which still hold their line for a few seconds: a receiver
// that has its picture answers a B the calculator sends again when our ACK got lost. The
// dialog that started one closes at once and leaves it here.
namespace lingering_transfers {

// Takes over a running worker; it deletes itself when it ends. `cancel` ends it early.
void adopt(QThread* worker, std::shared_ptr<std::atomic<bool>> cancel);

// Ends every adopted worker and waits for them (within a few tenths of a second): before a new
// transfer opens a port, and when the program quits.
void stop_all();

// How many adopted workers still run.
int running();

}  // namespace lingering_transfers

}  // namespace monopx
