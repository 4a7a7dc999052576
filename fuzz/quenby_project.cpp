// Fuzzes the project-file reader: any text is read as a project; a project
// that reads must write a text that reads back to the same project (same
// file text, same canonical dump), and the LL(1) checks and the generators
// must cope with whatever grammar it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/prompter.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby.h"
#include "quenby/quenby_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ludrix::SilentPrompter prompter;
  ludrix::quenby::TQuenby q(prompter);
  q.NewProject();
  if (!q.LoadFromText(text)) return 0;
  std::string first = q.Serialise();
  ludrix::quenby::TQuenby again(prompter);
  if (!again.LoadFromText(first)) std::abort();
  if (again.Serialise() != first) std::abort();
  if (ludrix::quenby::Dump(again) != ludrix::quenby::Dump(q)) std::abort();
  if (q.Parser.Rules.empty()) return 0;
  ludrix::quenby::TCompilerGenerator gen(q);
  if (gen.CheckLL1()) {
    for (auto target : {ludrix::quenby::TargetLanguage::CSharp, ludrix::quenby::TargetLanguage::Scheme,
                        ludrix::quenby::TargetLanguage::Delphi, ludrix::quenby::TargetLanguage::Java}) {
      gen.GenerateLL1(target, "Fuzz");
    }
  }
  return 0;
}
