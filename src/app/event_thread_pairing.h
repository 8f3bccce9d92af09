#pragma once

#include <string>
#include <vector>

namespace monopx {

// While the user drags on the canvas, every motion travels from the window system through the
// platform's event thread to the GUI thread: two wake-ups, and on two processors two
// interrupts between them. For the length of a stroke both threads are kept on the processor
// the GUI thread runs on, so that the second wake-up is a switch on the same processor;
// afterwards each gets its former set of processors back. Linux only; elsewhere, or when the
// event thread is not found, it does nothing. A thread or process started by the GUI thread
// while paired inherits the one processor: strokes start none.
class EventThreadPairing {
  public:
    // The thread through which Qt's X11 platform reads the window system's events.
    static constexpr const char* kQtEventThread = "QXcbEventQueue";

    explicit EventThreadPairing(std::string event_thread_name = kQtEventThread);
    ~EventThreadPairing();
    EventThreadPairing(const EventThreadPairing&) = delete;
    EventThreadPairing& operator=(const EventThreadPairing&) = delete;

    void begin();  // at the press that starts a stroke; a second call changes nothing
    void end();    // at the release, or when the window loses the mouse

    bool paired() const { return !saved_.empty(); }

  private:
    struct Saved {
        int thread_id;
        std::vector<unsigned char> mask;  // the thread's former cpu_set_t, byte for byte
    };
    std::string event_thread_name_;
    std::vector<Saved> saved_;
};

}  // namespace monopx
