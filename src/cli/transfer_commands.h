#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/mono_bitmap.h"

namespace monopx {

// How the commands read and write pictures: the same rules as convert.
// `read` gives the picture of an input file or the English message why it cannot;
// `encode` gives the bytes of a picture for an output name, none for an unknown extension.
struct CliPictureFiles {
    std::function<std::variant<MonoBitmap, std::string>(const std::string& name)> read;
    std::function<std::optional<std::string>(const std::string& name, const MonoBitmap& picture)>
        encode;
};

// monopx-cli send --port DEVICE [--baud N] [--parity P] [--name NAME] FILE: sends FILE by
// Kermit with the calculator's parity (none if not given), an .hpg file byte for byte, any
// other picture as the HPG text convert writes, under NAME or the calculator name made of
// FILE's name (said on `err`). `arguments` starts with "send".
int send_command(const std::vector<std::string>& arguments, std::ostream& err,
                 const CliPictureFiles& files);

// monopx-cli receive --port DEVICE [--baud N] [--parity P] [--timeout SECONDS] OUTPUT: waits
// (SECONDS, two minutes if not given; without --parity the line takes the parity the first
// packet shows) for a GROB (text or binary) sent by Kermit and writes it as OUTPUT's
// extension says. `arguments` starts with "receive".
int receive_command(const std::vector<std::string>& arguments, std::ostream& err,
                    const CliPictureFiles& files);

}  // namespace monopx
