// The Latin shaper against QTextLayout: for the faces the documents use, in their sizes, every
// text the shaper takes comes out with the same glyphs, positions, width and height, and the
// texts report cells hold are among those it takes.
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/latin_shaper.h"
#include "core/documents/pdf/text_style.h"

#include <QtTest>

#include <QBuffer>
#include <QPdfWriter>

#include <random>

using namespace orvella::pdf;

namespace {

// Random texts over the characters the shaper may take, blanks more often (leading, trailing
// and doubled ones included).
QStringList randomTexts(int count)
{
    QString alphabet;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        alphabet += QChar(c);
    // Starts at 0xA1, so the control codes 0x7F to 0x9F and the no-break space 0xA0 never enter
    // the alphabet.
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        alphabet += QChar(c);
    alphabet += QStringLiteral("\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC\u20B9\u2122");
    // Repeating a character raises its odds, since each pick is uniform over the string: the blank
    // fills 6 of the 221 places. The extra letters make ligature and kerning neighbours such as
    // "ffi" or "AV" more frequent, where a glyph or its position can depend on the next letter.
    alphabet += QStringLiteral("     fffiflTAVWYoe.,");
    // The fixed seed and the plain modulo give the same texts on every run, so a failure can be
    // reproduced.
    std::mt19937 random(20251227);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // The remainder is 0 to 23, so a text has 1 to 24 characters and is never empty.
        const int length = 1 + int(random() % 24);
        QString text;
        for (int k = 0; k < length; ++k)
            text += alphabet.at(qsizetype(random() % std::uint32_t(alphabet.size())));
        texts << text;
    }
    return texts;
}

// Used twice: compared with QTextLayout like the random texts, and required to pass canShape for
// every row with latinFace set. A text added here must therefore be one the shaper takes in all
// those faces.
const QStringList kCellTexts { "INV-1203", "1250.50", "1,234,567.89", "-50", "Customer 977", "2024-03-01",
                               "15 Mar, 2025", "Rahim Stores", "AVATAR Toys & Games", "O'Brien (Pvt.) Ltd.",
                               "Walk-in Customer", "Cash", "Total", "N/A", "SL", "Page-12", "Duration: 01-01-2025 to 15-06-2025",
                               "Café Ünal", "Tomás Peña", "Wawa Foods", "P-100012", "0", "Expires in 12 days" };

} // namespace

class TestLatinShaper final : public QObject
{
    Q_OBJECT

private slots:
    // The writer is the paint device both shapers measure against. At 72 dpi one point is one
    // device unit, and the resolution has to be set before any font is measured.
    void initTestCase()
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_buffer);
        m_writer->setResolution(72);
        m_fonts = FontSet::load();
    }

    void linesAreAsQTextLayoutLaysThemOut_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("systemFont");
        QTest::addColumn<bool>("latinFace"); // the first face holds the Latin letters
        QTest::newRow("regular 10") << int(FontRole::Regular) << 10.0 << false << false << true;
        QTest::newRow("regular 8") << int(FontRole::Regular) << 8.0 << false << false << true;
        QTest::newRow("regular 12.5") << int(FontRole::Regular) << 12.5 << false << false << true;
        QTest::newRow("medium bold 10") << int(FontRole::Medium) << 10.0 << true << false << true;
        QTest::newRow("medium bold 20") << int(FontRole::Medium) << 20.0 << true << false << true;
        QTest::newRow("Latin face 11") << int(FontRole::Latin) << 11.0 << false << false << true;
        QTest::newRow("Bengali face 10") << int(FontRole::Bengali) << 10.0 << false << false << false;
        QTest::newRow("Arabic face 10") << int(FontRole::Arabic) << 10.0 << false << false << false;
        QTest::newRow("system font 12") << 0 << 12.0 << false << true << true;
        QTest::newRow("system font bold 9") << 0 << 9.0 << true << true << true;
    }
    void linesAreAsQTextLayoutLaysThemOut()
    {
        QFETCH(int, role);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, systemFont);
        QFETCH(bool, latinFace);
        // System font rows ignore their role and start from a default TextStyle, so size and
        // weight are set afterwards for both kinds of row.
        TextStyle style = systemFont ? TextStyle {} : m_fonts.style(m_fonts.face(FontRole(role)), size, bold);
        style.fontSize = size;
        style.bold = bold;
        const QFont font = style.toFont();
        const auto shaper = LatinShaper::forFont(font, m_writer.get());
        QVERIFY(shaper);
        int shaped = 0;
        const QStringList texts = randomTexts(3000) + kCellTexts;
        for (const QString& text : texts) {
            // A refusal is no failure here, as such a text belongs to QTextLayout; the count keeps
            // the test from passing by refusing nearly everything.
            if (!shaper->canShape(text))
                continue;
            ++shaped;
            const auto fast = shaper->shapedLine(text);
            const auto full = shapeWithLayout(text, font, m_writer.get());
            const QString what = QStringLiteral("\"%1\"").arg(text);
            // Plain == rather than QCOMPARE, which would let small floating-point differences
            // through.
            QVERIFY2(fast->width == full->width,
                     qPrintable(what + QStringLiteral(" width %1 against %2").arg(fast->width).arg(full->width)));
            QVERIFY2(fast->height == full->height, qPrintable(what));
            // With a single run, comparing the front ones covers the whole line. A second run
            // would mean QTextLayout had split the text, for example to fall back to another face.
            QVERIFY2(full->runs.size() == 1, qPrintable(what));
            const QGlyphRun& a = fast->runs.front();
            const QGlyphRun& b = full->runs.front();
            // Checked before the glyph indexes, which mean something only within one font.
            QVERIFY2(a.rawFont() == b.rawFont(), qPrintable(what));
            QVERIFY2(a.glyphIndexes() == b.glyphIndexes(), qPrintable(what));
            QVERIFY2(a.positions() == b.positions(), qPrintable(what));
        }
        // The Bengali and Arabic faces may refuse Latin texts, so only the comparisons above apply
        // to them.
        if (!latinFace)
            return;
        // Out of 3023 texts, 1022 refusals still pass and 1023 fail.
        QVERIFY2(shaped > 2000, qPrintable(QString::number(shaped)));
        for (const QString& text : kCellTexts)
            QVERIFY2(shaper->canShape(text), qPrintable(text));
    }

    // What needs more than one face's glyphs in a row is left to QTextLayout.
    void otherTextsAreLeftToTheFullShaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Bengali") << QStringLiteral("চা ঘর");
        QTest::newRow("Arabic beside Latin") << QStringLiteral("Ali علي");
        QTest::newRow("Chinese") << QStringLiteral("茶 500g");
        QTest::newRow("emoji") << QStringLiteral("Party \U0001F389");
        // The accent is a separate code point here; the precomposed "Café Ünal" in kCellTexts must
        // be taken.
        QTest::newRow("combining accent") << QStringLiteral("Cafe\u0301");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // Blanks are fine beside other characters, but a text of nothing else is refused;
        // randomTexts can produce one too, and the loop then skips it.
        QTest::newRow("only blanks") << QStringLiteral("   ");
        QTest::newRow("empty") << QString();
    }
    void otherTextsAreLeftToTheFullShaper()
    {
        QFETCH(QString, text);
        const auto shaper = LatinShaper::forFont(m_fonts.style(m_fonts.face(FontRole::Regular), 10).toFont(), m_writer.get());
        QVERIFY(shaper);
        QVERIFY(!shaper->canShape(text));
    }

private:
    // Declared before the writer that points to it, so it is destroyed after the writer.
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    FontSet m_fonts;
};

QTEST_MAIN(TestLatinShaper)
#include "test_latin_shaper.moc"
