// ReplaceAll: one pass over the text, copying between the hits.
#include "common/replace_all.h"

namespace ludrix {

std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  if (search.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(search, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += replacement;
    pos = hit + search.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace ludrix
