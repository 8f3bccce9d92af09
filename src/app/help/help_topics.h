#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monopx {

// The program keeps one help file name per language; the pages themselves are built into the
// program, so the name only chooses the language.
enum class HelpLanguage { German, English };

// The pages the help commands open.
enum class HelpTopic { Contents, Purpose, Transfer };

// Help commands as the main window issues them.
inline constexpr int kHelpShowContext = 1;  // show the topic with the context number in `data`
inline constexpr int kHelpContents = 3;     // show the contents

// "MONOPXD.HLP" is the German help, "MONOPXE.HLP" the English one. Only the base name counts,
// in any case, after a folder written with either separator; any other name has no language.
std::optional<HelpLanguage> help_language(std::string_view help_file_name);

// The page a help command opens: the contents for command 3 (whatever `data` is) and for
// context 1, what the program is for for context 4, how a picture gets into the calculator for
// context 5. Another context number opens the contents; another command opens nothing.
std::optional<HelpTopic> help_topic(int command, int data);

// The page file of a topic, the same name in every language ("index.html" ...).
std::string_view help_page(HelpTopic topic);

// The address of a page of the built-in help, e.g. "qrc:/help/de/index.html".
std::string help_page_url(HelpLanguage language, std::string_view page);

}  // namespace monopx
