// The notepad's editor document in the plain form the export library
// works on: paragraphs (for the string stored in the project) and the
// lines of a layout at a given width (for the HTML on the clipboard, whose
// line breaks follow the editor's).  Every character carries its own font,
// size, colour and style; a paragraph carries its alignment and whether it
// is a bullet point.
#pragma once

#include <vector>

#include "export/rich_text_html.h"

class QTextDocument;

namespace ludrix::ui {

std::vector<ludrix::RichLine> DocumentParagraphs(const QTextDocument& document);
// The lines as the document lays them out at the given width.
std::vector<ludrix::RichLine> DocumentLines(const QTextDocument& document, int width);
// Replaces the document's content; consecutive bullet paragraphs form one list.
void FillDocument(QTextDocument& document, const std::vector<ludrix::RichLine>& paragraphs);

}  // namespace ludrix::ui
