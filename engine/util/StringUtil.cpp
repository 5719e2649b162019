#include "engine/util/StringUtil.h"

#include <climits>

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string TakeUntil(const std::string& token, std::string& text) {
    const size_t at = text.find(token);
    if (at == std::string::npos)
        return text;
    std::string before = text.substr(0, at);
    text.erase(0, at + token.size());
    return before;
}

std::string TakeUntilChar(std::string& text, char c) {
    const size_t at = text.find(c);
    std::string before;
    if (at == std::string::npos) {
        before.swap(text);
        return before;
    }
    before = text.substr(0, at);
    text.erase(0, at + 1);
    return before;
}

std::string TakeWord(std::string& text) {
    size_t end = 0;
    while (end < text.size() && IsLetter(text[end]))
        ++end;
    std::string word = text.substr(0, end);
    text.erase(0, end);
    return word;
}

size_t RemoveSpaces(std::string& text) {
    std::erase(text, ' ');
    return text.size();
}

char DropFirstChar(std::string& text) {
    if (!text.empty())
        text.erase(0, 1);
    return text.empty() ? '\0' : text[0];
}

int32_t TakeIntFromString(std::string& text, bool skip) {
    int64_t value = 0;
    bool digitSeen = false;
    bool negative = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (!digitSeen && i > 0 && text[i - 1] == '-')
                negative = true;
            digitSeen = true;
            value = value * 10 + (c - '0');
            if (value > INT32_MAX)
                value = static_cast<int64_t>(INT32_MAX) + 1;  // saturates below
        } else if (skip && !digitSeen) {
            continue;
        } else {
            text.erase(0, i + 1);
            break;
        }
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}
