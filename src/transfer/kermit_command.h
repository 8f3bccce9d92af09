#pragma once

#include <string>

#include "transfer/kermit_engine.h"

namespace monopx::kermit {

// A generic command to a Kermit server, a G packet, done when the server acknowledges it.
// FINISH ("F") ends the server (the calculator's SERVER returns to the stack).
class KermitCommand : public KermitEngine {
  public:
    explicit KermitCommand(std::string command, TransferOptions options = {});
    static KermitCommand finish_server(TransferOptions options = {}) {
        return KermitCommand("F", options);
    }

    std::string start() override;
    std::string on_frame(std::string_view frame) override;
    std::string on_broken_frame() override;
    std::string on_timeout() override;

  protected:
    int error_seq() const override { return 0; }

  private:
    std::string command_;
};

}  // namespace monopx::kermit
