#pragma once
// Cutting pieces off the front of a text; the XML reader and the glyph-table
// loader are built on these. Each changes the text it is given.
#include <cstdint>
#include <string>
#include <string_view>

// The part before the first token; the text keeps what follows the token.
// Without the token: the whole text, which is left unchanged.
std::string TakeUntil(const std::string& token, std::string& text);
// The part before the first such character; the text keeps what follows.
// Without the character: the whole text, and the text becomes empty.
std::string TakeUntilChar(std::string& text, char c);
// The leading run of ASCII letters.
std::string TakeWord(std::string& text);

// The same three cuts over a view of a text: nothing is copied, the view
// just moves past what was taken. Long texts cut many times (a whole XML
// document, a glyph table) stay linear this way.
std::string_view TakeUntil(std::string_view token, std::string_view& text);
std::string_view TakeUntilChar(std::string_view& text, char c);
std::string_view TakeWord(std::string_view& text);
// Removes every blank (character 32 only); answers the new length.
size_t RemoveSpaces(std::string& text);
// Removes the first character; answers the one now first, 0 when none.
char DropFirstChar(std::string& text);
// A decimal number from the front of the text. With skip, leading non-digits
// are passed over and a '-' right before the first digit makes it negative.
// The character that ends the number is consumed; at the end of the text the
// text is left as it was. Numbers too large saturate.
int32_t TakeIntFromString(std::string& text, bool skip);
