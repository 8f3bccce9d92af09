// Every writer of the program against every fault a disk or a user can put in its way. Each
// case runs in a child process (a file-size limit, a full file system mounted for it alone, a
// user without rights), so that the fault cannot touch the test program itself. What must
// hold: the writer says it failed and why, every file that existed before has its old bytes,
// and no partial or temporary file is left; a symbolic link is written through to its target;
// temporary-looking files of the user, of other programs and of other users are left alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"
#include "files/bmp_writer.h"
#include "files/file_store.h"
#include "files/hpg_writer.h"
#include "gallery/gallery_file.h"
#include "gallery/gallery_store.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

// Runs a table of writers against a list of faults, one forked child per pair, because limits,
// mounts and a changed user could not be undone in the test process. The child builds the old
// files, brings about the fault, takes a snapshot, lets the writer run, takes a second snapshot
// and compares. Its verdict goes back as text through a pipe: empty means the case held, a fixed
// prefix means it was skipped, and other text names the problem. Throughout, nullopt from a writer
// means success, and a failure's message must name the target file.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The pattern repeats every 7 seeds: at (0, 0) seeds 0 to 2 give black and 3 to 6 white. Old and
// new contents need seeds that differ modulo 7, or a write could not be told from no write;
// picture(9) equals picture(2).
MonoBitmap picture(int seed) {
    MonoBitmap b(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            b.set_pixel(x, y, (x * 5 + y * 3 + seed) % 7 < 3 ? Colour::Black : Colour::White);
        }
    }
    return b;
}

// A writer: the files it finds (written before the fault is set up), the file it writes, and
// the write itself, which gives the message the user sees (nullopt: it reported success).
struct Writer {
    const char* name;
    // May be given the subfolder "real" instead of the case's own folder, so it has to build its
    // paths from the argument alone.
    std::function<void(const fs::path& folder)> prepare;
    const char* target;  // the file the write replaces, in the folder
    std::function<std::optional<std::string>(const fs::path& folder)> write;
    // What the message must contain when the target is write-protected; the settings writer words
    // it differently and overrides this.
    std::string protected_words = "write-protected";
    bool creates = false;  // writes a file that does not exist yet: no file to protect or link
};

std::string gallery_with(int pictures) {
    std::string file = empty_gallery();
    for (int k = 0; k < pictures; ++k) {
        auto index = std::get<GalleryIndex>(read_gallery_index(file));
        file = gallery_with_picture(file, index, bmp_bytes(picture(k)));
    }
    return file;
}

std::optional<std::string> from(const std::optional<FileError>& error) {
    if (error) {
        return error->message;
    }
    return std::nullopt;
}

std::optional<std::string> gallery_call(const fs::path& folder, std::string_view action,
                                        std::int16_t number) {
    MonoBitmap bitmap = picture(9);
    const GalleryOutcome outcome = gallery_store(action, folder / "HP_GAL.BMP", number, bitmap);
    if (outcome.done()) {
        return std::nullopt;
    }
    // A failure without words must not turn into nullopt, which means success; the substitute text
    // names no file, so the case is then reported.
    return outcome.message.empty() ? std::string("(no message)") : outcome.message;
}

// The command-line tool as the cases run it: a copy beside their folders, because the case of
// a read-only folder runs as another user, who may not reach the build tree (a checkout in a
// private temporary folder, say).
std::string& cli_path() {
    // Starts as the built tool's path and is overwritten through the returned reference before the
    // first fork, so that the children inherit the path of the copy.
    static std::string path = MONOPX_CLI_PATH;
    return path;
}

// Runs the command-line tool; its standard error is the message, exit status 1 a failure.
std::optional<std::string> run_cli(const std::vector<std::string>& args) {
    int err[2];
    if (::pipe(err) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        std::vector<char*> argv{const_cast<char*>(cli_path().c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execv(cli_path().c_str(), argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    std::string message;
    char buffer[512];
    // Reads until the tool has closed its end, and only then waits for it: waiting first could
    // hang once the output fills the pipe. The loop can end because the parent closed its own copy
    // of the write end above.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
        return "exit status " + std::to_string(status) + " instead of 1: " + message;
    }
    return message.empty() ? std::string("(no message)") : message;
}

std::vector<Writer> writers() {
    // Captured by value in the lambdas, which outlive this function. The old file holds picture(1)
    // and the writes bring picture(2), so that a change is visible.
    const std::string old_hpg = hpg_text(picture(1));
    return {
        {"HPG", [=](const fs::path& f) { put(f / "BILD.HPG", old_hpg); }, "BILD.HPG",
         [](const fs::path& f) {
             return from(write_file_atomically(f / "BILD.HPG", hpg_text(picture(2))));
         }},
        {"GRO", [=](const fs::path& f) { put(f / "bild.gro", grob_text(picture(1))); }, "bild.gro",
         [](const fs::path& f) {
             return from(write_file_atomically(f / "bild.gro", grob_text(picture(2))));
         }},
        {"BMP with backup",
         [](const fs::path& f) {
             put(f / "BILD.BMP", bmp_bytes(picture(1)));
             put(f / "BILD.BAK", bmp_bytes(picture(0)));
         },
         "BILD.BMP",
         [](const fs::path& f) {
             return from(save_with_backup(f / "BILD.BMP", bmp_bytes(picture(2))));
         }},
        {"settings",
         [](const fs::path& f) {
             put(f / "MONOPX.ini", "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
         },
         "MONOPX.ini",
         [](const fs::path& f) -> std::optional<std::string> {
             // The key is given in lower case although the file spells it Sprache; the
             // symbolic-link case, which needs a success, holds only if the two match regardless
             // of case.
             const auto stored = SettingsFile(f).write("sprache", "ENGLISH");
             if (const auto* error = std::get_if<SettingsWriteError>(&stored)) {
                 return error->message();
             }
             if (!std::get<bool>(stored)) {
                 return "(the key was not found)";
             }
             return std::nullopt;
         },
         "read-only"},
        {"settings at the first start", [](const fs::path&) {}, "MONOPX.ini",
         [](const fs::path& f) -> std::optional<std::string> {
             const auto created = SettingsFile(f).create_if_missing();
             if (const auto* error = std::get_if<SettingsWriteError>(&created)) {
                 return error->message();
             }
             return std::nullopt;
         },
         "", true},
        {"gallery append", [](const fs::path& f) { put(f / "HP_GAL.BMP", gallery_with(2)); },
         "HP_GAL.BMP", [](const fs::path& f) { return gallery_call(f, "schreiben", 0); }},
        {"gallery delete", [](const fs::path& f) { put(f / "HP_GAL.BMP", gallery_with(3)); },
         "HP_GAL.BMP", [](const fs::path& f) { return gallery_call(f, "löschen", 2); }},
        {"CLI output",
         [=](const fs::path& f) {
             put(f / "in.hpg", hpg_text(picture(2)));
             put(f / "out.hpg", old_hpg);
         },
         "out.hpg",
         [](const fs::path& f) {
             return run_cli({"convert", (f / "in.hpg").string(), (f / "out.hpg").string()});
         }},
    };
}

// Names and bytes of every file under the folder; the gallery's lock file is left out (it is
// made beside the gallery on purpose and holds nothing).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.path().filename() == ".HP_GAL.BMP.lock") {
            continue;
        }
        // The link test comes first because is_regular_file follows links: a link would otherwise
        // be recorded as its target's bytes, and its replacement by a plain file would go unseen.
        files[name] = e.is_symlink()        ? "-> " + fs::read_symlink(e.path()).string()
                      : e.is_regular_file() ? bytes_of(e.path())
                                            : "(folder)";
    }
    return files;
}

// Walks the old files for lost and changed ones, then the new ones for leftovers. Each finding
// starts with a space and ends with a semicolon, so the pieces can be joined; equal snapshots give
// an empty string.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) {
            out += " lost " + name + ";";
        } else if (it->second != bytes) {
            out += " changed " + name + ";";
        }
    }
    for (const auto& [name, bytes] : after) {
        if (!before.count(name)) {
            out += " left " + name + ";";
        }
    }
    return out;
}

enum class Fault {
    FileSizeLimit,
    FullDisk,
    ReadOnlyFolder,
    WriteProtectedFile,
    Symlink,
    OthersTemporaryFiles
};

const char* fault_name(Fault fault) {
    switch (fault) {
        case Fault::FileSizeLimit:
            return "file-size limit";
        case Fault::FullDisk:
            return "full file system";
        case Fault::ReadOnlyFolder:
            return "read-only folder";
        case Fault::WriteProtectedFile:
            return "write-protected file";
        case Fault::Symlink:
            return "symbolic link";
        case Fault::OthersTemporaryFiles:
            return "others' temporary files";
    }
    return "";
}

constexpr const char* kSkipped = "SKIPPED: ";

// A tmpfs of its own over the folder, in a mount name space of this process alone.
bool mount_small_disk(const fs::path& folder) {
    // Succeeds at once for root. Others first need a user name space of their own, in which they
    // count as root and may mount.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the next unshare, because inside a new user name space the ids are unmapped
        // until the maps are written.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        // The kernel refuses an unprivileged gid_map until setgroups is denied, so this line has
        // to come before that one.
        std::ofstream("/proc/self/setgroups") << "deny";
        // Inside id, outside id, count: for user 1000 the line is "0 1000 1", which makes that
        // user root within the name space.
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    // Private propagation, set just before, keeps this mount from spreading to the rest of the
    // system. The tmpfs disappears with the name space when the child ends.
    return ::mount("monopx", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Fills the file system until not one more byte fits.
void fill_disk(const fs::path& folder) {
    // The filler stays in the folder; both snapshots are taken after it is written, so it does not
    // count as a leftover.
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

// Files beside the target that look like temporary files but are not this program's, or not of
// a save that was killed, all an hour old: the user's, another program's, another user's.
std::map<std::string, std::string> others_temporary_files(const fs::path& folder,
                                                          const std::string& target) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    std::map<std::string, std::string> files = {
        {".notes.2024.tmp", "the user's notes"},
        {"." + target + ".7.tmp", "another program's"},
        {"." + target + ".0.tmp", "another program's"},
    };
    const std::string other_users = "." + target + ".monopx-" + std::to_string(ended) + "-1.tmp";
    if (::geteuid() == 0) {
        files[other_users] = "another user's";
    }
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& [name, bytes] : files) {
        put(folder / name, bytes);
        fs::last_write_time(folder / name, hour_ago);
    }
    if (::geteuid() == 0) {
        ::chown((folder / other_users).c_str(), 65534, 65534);
    }
    return files;
}

// One case, in the child: "" when everything held, else what went wrong.
std::string run_case(const Writer& writer, Fault fault, const fs::path& folder) {
    fs::create_directories(folder);
    if (fault == Fault::FullDisk && !mount_small_disk(folder)) {
        return std::string(kSkipped) + "no small file system can be mounted here";
    }
    fs::path written = folder;
    if (fault == Fault::Symlink) {
        // The user's name is a link to the real file in another folder.
        fs::create_directories(folder / "real");
        writer.prepare(folder / "real");
        for (const auto& e : fs::directory_iterator(folder / "real")) {
            if (e.path().filename() == writer.target) {
                fs::create_symlink(fs::path("real") / writer.target, folder / writer.target);
            } else {
                fs::create_symlink(fs::path("real") / e.path().filename(),
                                   folder / e.path().filename());
            }
        }
    } else {
        writer.prepare(folder);
    }
    switch (fault) {
        case Fault::FileSizeLimit: {
            const rlimit limit{16, 16};
            ::signal(SIGXFSZ, SIG_IGN);  // as both programs do at start
            ::setrlimit(RLIMIT_FSIZE, &limit);
            break;
        }
        case Fault::FullDisk:
            fill_disk(folder);
            break;
        case Fault::ReadOnlyFolder:
            if (::geteuid() == 0) {
                // Root may write into any folder: the case runs as a user who owns the files
                // but not the folder.
                for (const auto& e : fs::recursive_directory_iterator(folder)) {
                    ::lchown(e.path().c_str(), 65534, 65534);
                }
                fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                    return "cannot become another user";
                }
            } else {
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            }
            break;
        case Fault::WriteProtectedFile:
            fs::permissions(folder / writer.target,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Fault::Symlink:
            break;
        case Fault::OthersTemporaryFiles: {
            const auto others = others_temporary_files(folder, writer.target);
            if (const auto message = writer.write(folder)) {
                return "the write failed: " + *message;
            }
            const auto after = snapshot(folder);
            std::string problems;
            for (const auto& [name, bytes] : others) {
                if (!after.count(name)) {
                    problems += " removed " + name + ";";
                } else if (after.at(name) != bytes) {
                    problems += " changed " + name + ";";
                }
            }
            return problems;
        }
    }
    const auto before = snapshot(folder);
    const std::optional<std::string> message = writer.write(folder);
    const auto after = snapshot(folder);
    std::string problems;
    if (fault == Fault::Symlink) {
        if (message) {
            return "the write through the link failed: " + *message;
        }
        if (!fs::is_symlink(folder / writer.target)) {
            problems += " the link was replaced by a file;";
        }
        for (const auto& [name, bytes] : after) {
            if (name.find(".tmp") != std::string::npos) {
                problems += " left " + name + ";";
            }
        }
        if (after.at("real/" + std::string(writer.target)) ==
            before.at("real/" + std::string(writer.target))) {
            problems += " the target was not written;";
        }
        return problems;
    }
    if (!message) {
        problems += " the write reported success;";
    } else if (message->find(writer.target) == std::string::npos) {
        problems += " the message does not name the file: " + *message + ";";
    } else if (fault == Fault::WriteProtectedFile &&
               message->find(writer.protected_words) == std::string::npos) {
        problems += " the message does not say " + writer.protected_words + ": " + *message + ";";
    }
    return problems + differences(before, after);
}

TEST(SaveFaults, EveryWriterKeepsTheOldDataAndTellsTheUser) {
    const fs::path base =
        fs::temp_directory_path() / ("monopx_faults_" + std::to_string(::getpid()));
    fs::create_directories(base);
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    cli_path() = (base / "monopx-cli").string();
    fs::copy_file(MONOPX_CLI_PATH, cli_path(), fs::copy_options::overwrite_existing);
    fs::permissions(cli_path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    int skipped = 0;
    for (const Writer& writer : writers()) {
        for (Fault fault :
             {Fault::FileSizeLimit, Fault::FullDisk, Fault::ReadOnlyFolder,
              Fault::WriteProtectedFile, Fault::Symlink, Fault::OthersTemporaryFiles}) {
            if (writer.creates && (fault == Fault::WriteProtectedFile || fault == Fault::Symlink)) {
                continue;
            }
            const fs::path folder = base / (std::string(writer.name) + " - " + fault_name(fault));
            int pipe_ends[2];
            ASSERT_EQ(::pipe(pipe_ends), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(pipe_ends[0]);
                std::string result;
                try {
                    result = run_case(writer, fault, folder);
                } catch (const std::exception& e) {
                    result = std::string("threw: ") + e.what();
                }
                (void)!::write(pipe_ends[1], result.data(), result.size());
                ::_exit(0);
            }
            ::close(pipe_ends[1]);
            std::string result;
            char buffer[512];
            for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
                result.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(pipe_ends[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << writer.name << " / " << fault_name(fault) << ": the case did not finish";
            if (result.rfind(kSkipped, 0) == 0) {
                ++skipped;
                std::cout << writer.name << " / " << fault_name(fault) << ": " << result << "\n";
                continue;
            }
            EXPECT_EQ(result, "") << writer.name << " / " << fault_name(fault);
        }
    }
    std::error_code ignored;
    fs::permissions(base, fs::perms::all, ignored);
    for (const auto& e : fs::recursive_directory_iterator(base, ignored)) {
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(base, ignored);
    if (skipped > 0) {
        std::cout << skipped << " cases skipped\n";
    }
}

}  // namespace
}  // namespace monopx
