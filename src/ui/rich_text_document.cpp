// Converting between the editor's document and plain paragraphs.  The
// editor knows more than the stored form (tables, images, soft line
// breaks pasted from elsewhere): table cells count as paragraphs of their
// own, a soft line break starts a new paragraph and embedded objects are
// left out, so whatever the user pasted still saves as readable notes.
#include "ui/rich_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <cmath>
#include <memory>

namespace ludrix::ui {
namespace {

ludrix::TColor ColorOf(const QTextCharFormat& format) {
  QBrush brush = format.foreground();
  // A format with no foreground brush of its own is stored as black rather than a palette colour.
  if (brush.style() == Qt::NoBrush) return ludrix::kBlack;
  QColor c = brush.color();
  return ludrix::RGBColor(c.red(), c.green(), c.blue());
}

ludrix::RichChar Character(const QTextCharFormat& format, const QFont& fallback, const QString& text) {
  ludrix::RichChar ch;
  ch.text = text.toStdString();
  // resolve fills attributes the fragment's format leaves unset from the document's default font.
  // A size given in pixels reports no point size and becomes 10. Points round to nearest, so 10.5
  // becomes 11.
  QFont font = format.font().resolve(fallback);
  QStringList families = font.families();
  ch.font = (families.isEmpty() ? font.family() : families.front()).toStdString();
  double points = font.pointSizeF();
  ch.size = points > 0 ? static_cast<int>(std::lround(points)) : 10;
  ch.color = ColorOf(format);
  ch.bold = font.weight() >= QFont::Bold;
  ch.italic = font.italic();
  ch.underline = font.underline();
  return ch;
}

ludrix::RichAlignment AlignmentOf(const QTextBlock& block) {
  // Only horizontal bits count. Centre is tested before right, and justify or no alignment falls
  // back to left.
  Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) return ludrix::RichAlignment::Center;
  if (a & Qt::AlignRight) return ludrix::RichAlignment::Right;
  return ludrix::RichAlignment::Left;
}

// The characters of one block with their position in the block's text, so
// that a layout's lines can pick their share.
struct PositionedChar {
  int position;
  ludrix::RichChar ch;
};

// Fragments are split into single characters, with a surrogate pair kept as one. Positions are
// relative to the block start, as layout lines count them. Object replacement characters are
// dropped but still advance i, so later positions stay right. A non-breaking space is stored as a
// plain space.
std::vector<PositionedChar> BlockCharacters(const QTextBlock& block, const QFont& fallback) {
  std::vector<PositionedChar> out;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    QTextFragment fragment = it.fragment();
    if (!fragment.isValid()) continue;
    const QString text = fragment.text();
    QTextCharFormat format = fragment.charFormat();
    for (int i = 0; i < text.size();) {
      int length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
      QString one = text.mid(i, length);
      int position = fragment.position() - block.position() + i;
      i += length;
      if (one[0] == QChar::ObjectReplacementCharacter) continue;
      if (one[0] == QChar::Nbsp) one = QStringLiteral(" ");
      out.push_back({position, Character(format, fallback, one)});
    }
  }
  return out;
}

}  // namespace

// Each soft line break ends the current paragraph and starts another with the same alignment and
// bullet flag. Example: "ab", break, "c" gives two paragraphs, "ab" and "c".
std::vector<ludrix::RichLine> DocumentParagraphs(const QTextDocument& document) {
  std::vector<ludrix::RichLine> paragraphs;
  const QFont fallback = document.defaultFont();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    ludrix::RichLine line;
    line.alignment = AlignmentOf(block);
    line.bullet = block.textList() != nullptr;
    for (PositionedChar& p : BlockCharacters(block, fallback)) {
      if (p.ch.text == "\xE2\x80\xA8") {  // soft line break
        paragraphs.push_back(line);
        line.chars.clear();
        continue;
      }
      line.chars.push_back(std::move(p.ch));
    }
    paragraphs.push_back(std::move(line));
  }
  return paragraphs;
}

std::vector<ludrix::RichLine> DocumentLines(const QTextDocument& document, int width) {
  // a copy is laid out at the asked width; the editor's own layout stays
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->setDefaultFont(document.defaultFont());
  copy->setTextWidth(width);
  copy->documentLayout();
  (void)copy->size();  // forces the layout of every block
  std::vector<ludrix::RichLine> lines;
  const QFont fallback = document.defaultFont();
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
    ludrix::RichAlignment alignment = AlignmentOf(block);
    bool bullet = block.textList() != nullptr;
    std::vector<PositionedChar> chars = BlockCharacters(block, fallback);
    QTextLayout* layout = block.layout();
    int count = layout ? layout->lineCount() : 0;
    size_t next = 0;
    // A block without laid-out lines still yields one empty line, so empty paragraphs keep their
    // place.
    for (int i = 0; i < std::max(count, 1); ++i) {
      ludrix::RichLine line;
      line.alignment = alignment;
      line.bullet = bullet;
      // end is the first position after line i. Example: "hello world" wrapped as "hello " (start
      // 0, length 6) then "world" puts positions 0 to 5 in the first line. Since next carries
      // over, each character goes to exactly one line, and the last line is stretched to the
      // block's end.
      int end = count > 0 ? layout->lineAt(i).textStart() + layout->lineAt(i).textLength() : block.length();
      if (i == count - 1) end = block.length();
      for (; next < chars.size() && chars[next].position < end; ++next) {
        // The layout already breaks the line at a soft break, so the character itself is dropped.
        if (chars[next].ch.text == "\xE2\x80\xA8") continue;
        line.chars.push_back(chars[next].ch);
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void FillDocument(QTextDocument& document, const std::vector<ludrix::RichLine>& paragraphs) {
  // clear leaves one empty block, which the first paragraph reuses; later paragraphs insert a
  // block with an empty character format. The edit block makes the fill a single undo step.
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  QTextList* list = nullptr;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const ludrix::RichLine& paragraph = paragraphs[p];
    QTextBlockFormat block;
    switch (paragraph.alignment) {
      case ludrix::RichAlignment::Center: block.setAlignment(Qt::AlignHCenter); break;
      case ludrix::RichAlignment::Right: block.setAlignment(Qt::AlignRight); break;
      default: block.setAlignment(Qt::AlignLeft); break;
    }
    if (p == 0) {
      cursor.setBlockFormat(block);
    } else {
      cursor.insertBlock(block, QTextCharFormat());
    }
    // Consecutive bullet paragraphs join one disc list. A plain paragraph ends it, so the next
    // bullet starts a new list.
    if (paragraph.bullet) {
      if (list) {
        list->add(cursor.block());
      } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        list = cursor.createList(format);
      }
    } else {
      list = nullptr;
    }
    // runs of equally formatted characters go in as one piece
    size_t i = 0;
    // Example: "a" and "b" bold then "c" plain give two insertText calls, "ab" bold and "c" plain.
    // An empty paragraph inserts no text.
    while (i < paragraph.chars.size()) {
      const ludrix::RichChar& first = paragraph.chars[i];
      QString run;
      size_t j = i;
      for (; j < paragraph.chars.size(); ++j) {
        const ludrix::RichChar& c = paragraph.chars[j];
        if (c.font != first.font || c.size != first.size || c.color != first.color || c.bold != first.bold ||
            c.italic != first.italic || c.underline != first.underline)
          break;
        run += QString::fromStdString(c.text);
      }
      QTextCharFormat format;
      format.setFontFamilies({QString::fromStdString(first.font)});
      format.setFontPointSize(first.size);
      format.setForeground(QColor(ludrix::RedOf(first.color), ludrix::GreenOf(first.color),
                                  ludrix::BlueOf(first.color)));
      format.setFontWeight(first.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(first.italic);
      format.setFontUnderline(first.underline);
      cursor.insertText(run, format);
      i = j;
    }
  }
  cursor.endEditBlock();
}

}  // namespace ludrix::ui
