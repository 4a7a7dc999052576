// TSVGPrinter, the SVG canvas: every shape drawn on it appends one element
// (two for an opaque text) to the document element of its own XML document,
// so the export wraps it into a file afterwards.
#pragma once

#include "common/xml_parser.h"
#include "export/vector_writer.h"

namespace ludrix {

class TSVGPrinter : public TVectorWriter {
 public:
  explicit TSVGPrinter(Canvas& measure);

  // Starts an empty document whose root is an svg element in the SVG
  // namespace.
  void NewDocument();
  TXMLParser& Xml() { return xml_; }

  void DrawText(int x, int y, bool transparent, const std::string& text) override;
  void DrawCircle(int cx, int cy, int diameter) override;
  using TVectorWriter::FillRect;
  void FillRect(int x, int y, TColor color, int height, int width) override;
  void FillTriangle(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawCurve(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) override;

 private:
  xmlNodePtr Append(const char* name);
  std::string Pt(TPoint p) const;
  TXMLParser xml_;
};

}  // namespace ludrix
