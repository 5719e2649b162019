/*
 * Cuts are done on string views; the string versions run the same cut on a view and then erase
 * what it consumed.
 */
#include "engine/util/StringUtil.h"

#include <climits>

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string_view TakeUntil(std::string_view token, std::string_view& text) {
    const size_t at = text.find(token);
    if (at == std::string_view::npos)
        return text;
    const std::string_view before = text.substr(0, at);
    text.remove_prefix(at + token.size());
    return before;
}

std::string_view TakeUntilChar(std::string_view& text, char c) {
    const size_t at = text.find(c);
    const std::string_view before = text.substr(0, at);
    // On a miss at is npos, so substr takes everything and the whole view is consumed.
    text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
    return before;
}

std::string_view TakeWord(std::string_view& text) {
    size_t end = 0;
    while (end < text.size() && IsLetter(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

namespace {
// Runs a cut over a view of the text, then drops from the text what the
// view moved past.
template <typename Cut>
std::string CutFront(std::string& text, Cut cut) {
    std::string_view view(text);
    std::string taken(cut(view));
    // A view only shrinks from its front, so the size difference is the consumed prefix: cutting
    // "ab=cd" at '=' leaves "cd" and erases 3 characters.
    text.erase(0, text.size() - view.size());
    return taken;
}
}  // namespace

std::string TakeUntil(const std::string& token, std::string& text) {
    return CutFront(text, [&](std::string_view& view) { return TakeUntil(std::string_view(token), view); });
}

std::string TakeUntilChar(std::string& text, char c) {
    return CutFront(text, [&](std::string_view& view) { return TakeUntilChar(view, c); });
}

std::string TakeWord(std::string& text) {
    return CutFront(text, [](std::string_view& view) { return TakeWord(view); });
}

size_t RemoveSpaces(std::string& text) {
    std::erase(text, ' ');
    return text.size();
}

char DropFirstChar(std::string& text) {
    if (!text.empty())
        text.erase(0, 1);
    // Read after the erase: "ab" gives 'b', "a" gives '\0'.
    return text.empty() ? '\0' : text[0];
}

int32_t TakeIntFromString(std::string& text, bool skip) {
    int64_t value = 0;
    bool digitSeen = false;
    bool negative = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // The minus counts only directly before the first digit: "x-12" with skip gives -12,
            // "-x12" gives 12.
            if (!digitSeen && i > 0 && text[i - 1] == '-')
                negative = true;
            digitSeen = true;
            value = value * 10 + (c - '0');
            // Holding at INT32_MAX + 1 keeps the 64-bit sum from overflowing on long digit runs
            // and lets a negation reach INT32_MIN.
            if (value > INT32_MAX)
                value = static_cast<int64_t>(INT32_MAX) + 1;  // saturates below
        } else if (skip && !digitSeen) {
            continue;
        } else {
            // Without skip a leading non-digit is consumed and 0 returned; digits running to the
            // end erase nothing.
            text.erase(0, i + 1);
            break;
        }
    }
    if (negative)
        value = -value;
    // Only a positive saturated value is out of range; -2147483648 stays as INT32_MIN.
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}
