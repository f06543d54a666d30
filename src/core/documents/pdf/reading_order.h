#pragma once

#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

class QTextLine;

namespace orvella::pdf {

// The characters that runs [first, first + count) of a line stand for.
struct RunText
{
    int first = 0;
    int count = 0;
    QString text;
};

// The glyphs of a line of text, or of a part of one, in the order a reader takes them: runs of
// one face each, left to right as they stand on the line (a face's glyphs on both sides of
// another face's are two runs). A word of the scripts of India, whose glyphs are reordered and
// joined (a vowel sign drawn before its consonant, a conjunct), is a run or runs of its own with
// its characters in texts: the PDF writer gives it back as typed.
struct GlyphLine
{
    QList<QGlyphRun> runs;
    std::vector<RunText> texts;
};

// The characters [from, from + length) of line, whose layout's text is text.
GlyphLine glyphLine(const QTextLine& line, QStringView text, int from, int length);

// runs of one line (positions from the same origin) cut and put in reading order as glyphLine
// does, without texts.
QList<QGlyphRun> inReadingOrder(const QList<QGlyphRun>& runs);

// Whether text holds a letter or sign of the scripts of India (U+0900 to U+0DFF).
bool hasIndicText(QStringView text);

} // namespace orvella::pdf
