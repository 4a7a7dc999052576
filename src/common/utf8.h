// UTF-8 one character at a time.  Text inside the libraries is UTF-8
// std::string; these are the few places where single characters are taken
// apart or put together.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ludrix {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends one code point; values that are no character (surrogates, beyond
// U+10FFFF) append U+FFFD, so the result is always valid UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// The character at `pos`, which moves past it.  A byte that does not start a
// valid, shortest-form sequence is consumed alone and gives U+FFFD.
char32_t NextUtf8(std::string_view text, size_t& pos);

// Characters, not bytes: continuation bytes are not counted.
size_t Utf8Length(std::string_view text);

}  // namespace ludrix
