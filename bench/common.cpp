// Benchmarks of the shared support: the XML holder on a document the size
// of a large project, ReplaceAll on long texts, the text canvas layout of a
// transition table picture, and applying a language file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/language.h"
#include "common/replace_all.h"
#include "common/text_canvas.h"
#include "common/xml_parser.h"

namespace {

// A project-sized document: n states, each with four transitions of two
// labels.
std::string LargeDocument(int n) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AUTOMATON TYPE=\"NEA\">";
  for (int i = 0; i < n; ++i) {
    xml += "<STATE NAME=\"q_" + std::to_string(i) + "\" FINAL=\"" + std::to_string(i % 2) + "\">";
    for (int t = 0; t < 4; ++t) {
      xml += "<TRANSITION TARGET=\"q_" + std::to_string((i + t) % n) + "\"><LABEL VALUE=\"a\"/><LABEL VALUE=\"b\"/>";
      xml += "</TRANSITION>";
    }
    xml += "</STATE>";
  }
  return xml + "</AUTOMATON>";
}

void BM_XmlLoad(benchmark::State& state) {
  std::string text = LargeDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ludrix::TXMLParser xml;
    benchmark::DoNotOptimize(xml.LoadXML(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlLoad)->Arg(100)->Arg(2000);

void BM_XmlPrettyPrintAndSerialise(benchmark::State& state) {
  std::string text = LargeDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    ludrix::TXMLParser xml;
    xml.LoadXML(text);
    state.ResumeTiming();
    xml.PrettyPrint();
    benchmark::DoNotOptimize(xml.Xml());
  }
}
BENCHMARK(BM_XmlPrettyPrintAndSerialise)->Arg(100)->Arg(2000);

void BM_ReplaceAll(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "EPSILON a EPSILON bb ";
  for (auto _ : state) benchmark::DoNotOptimize(ludrix::ReplaceAll(text, "EPSILON", "\\epsilon"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplaceAll)->Arg(1000)->Arg(100000);

// Fixed metrics, no drawing: measures the layout itself.
class MeasureCanvas : public ludrix::Canvas {
 public:
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * font.size / 2; }
  int TextHeight(const std::string&) override { return font.size + 3; }
  void TextOut(int, int, const std::string&) override {}
  void Ellipse(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(const ludrix::TRect&) override {}
  void Polygon(const std::vector<ludrix::TPoint>&) override {}
  void Polyline(const std::vector<ludrix::TPoint>&) override {}
  void PolyBezier(const std::vector<ludrix::TPoint>&) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
};

// The transitions picture of a pushdown automaton: one line per label,
// with markup and one tab.
void BM_TextCanvasLayout(benchmark::State& state) {
  ludrix::TTextCanvas canvas;
  for (int i = 0; i < state.range(0); ++i) {
    std::string q = "\xffq_" + std::to_string(i) + "\xff";
    canvas.Lines.push_back("d(" + q +
                           ",\xff"
                           "a\xff,\xff"
                           "Z_0\xff)\t= (" +
                           q +
                           ",\xff"
                           "aZ_0\xff)");
  }
  MeasureCanvas measure;
  for (auto _ : state) benchmark::DoNotOptimize(canvas.Arrange(measure));
}
BENCHMARK(BM_TextCanvasLayout)->Arg(10)->Arg(500);

void BM_LanguageApply(benchmark::State& state) {
  ludrix::MemorySettingsStore settings;
  size_t sink = 0;
  ludrix::TLanguage language(settings, [&](int id, const std::string& v) { sink += v.size() + id; },
                             {.start_page_tips = true});
  // The language files lie beside the programs.
  std::error_code ec;
  auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (!language.Initialise((folder / "Kelvane.lang").string())) {
    state.SkipWithError("Kelvane.lang is not beside the benchmark");
    return;
  }
  for (auto _ : state) {
    language.Apply("GERMAN");
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_LanguageApply);

}  // namespace
