// The automaton editor's message table: its messages 180 to 247 with their
// built-in English texts, and its type information texts 130 to 136, which
// have no built-in text and come from the language file only.
#pragma once

#include "common/text_table.h"

namespace kelvane {

ludrix::TTextTable KelvaneMessages();

// Messages beyond the original table.
inline constexpr int kReducedNotMinimalText = 530;

}  // namespace kelvane
