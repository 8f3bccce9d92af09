/*
 * Pure lookups that turn a help command into the address of a built-in page, with no state kept
 * between calls. The help file name yields the language, and the command with its context number
 * yields the topic. The topic then gives a page file, which is appended to the folder of that
 * language. An empty result from either of the first two steps means there is nothing to open.
 */
#include "app/help/help_topics.h"

#include <algorithm>
#include <cctype>

namespace monopx {

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep characters above 127 from reaching std::toupper as negative values, which it does not
// accept.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<HelpLanguage> help_language(std::string_view help_file_name) {
    // The last separator of any kind counts: "C:\HELP\monopxd.hlp" and "C:monopxd.hlp" both leave
    // "monopxd.hlp". A name ending in a separator leaves an empty base, which matches neither
    // language.
    const std::size_t separator = help_file_name.find_last_of("/\\:");
    const std::string_view base =
        separator == std::string_view::npos ? help_file_name : help_file_name.substr(separator + 1);
    if (equal_ignoring_case(base, "MONOPXD.HLP")) {
        return HelpLanguage::German;
    }
    if (equal_ignoring_case(base, "MONOPXE.HLP")) {
        return HelpLanguage::English;
    }
    return std::nullopt;
}

std::optional<HelpTopic> help_topic(int command, int data) {
    if (command == kHelpContents) {
        return HelpTopic::Contents;
    }
    if (command != kHelpShowContext) {
        return std::nullopt;
    }
    switch (data) {
        case 4:
            return HelpTopic::Purpose;
        case 5:
            return HelpTopic::Transfer;
        default:
            return HelpTopic::Contents;
    }
}

std::string_view help_page(HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Purpose:
            return "purpose.html";
        case HelpTopic::Transfer:
            return "transfer.html";
        // Without a default label the compiler can warn when a new topic has no page here.
        case HelpTopic::Contents:
            break;
    }
    return "index.html";
}

std::string help_page_url(HelpLanguage language, std::string_view page) {
    std::string url = language == HelpLanguage::German ? "qrc:/help/de/" : "qrc:/help/en/";
    url += page;
    return url;
}

}  // namespace monopx
