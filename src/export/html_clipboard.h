// The clipboard's "HTML Format" wrapping of an HTML fragment, with the
// byte offsets other programs read to find the fragment.
#pragma once

#include <string>

namespace ludrix {

// The clipboard "HTML Format" text (version 0.9) around an HTML fragment:
// a header of exactly 81 bytes with the fragment's start and end offsets,
// the fragment, CR LF.
std::string HtmlClipboardText(const std::string& fragment);

}  // namespace ludrix
