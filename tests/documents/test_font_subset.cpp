// The font subsets the PDF fonts embed: for the document faces, the subset loads and draws
// every glyph the document used exactly as the face draws it, with its advance, the components
// of composite glyphs included; a face of CFF outlines stays CFF; hinting and most names go;
// the text of each glyph comes from the face's Unicode cmap; faces that cannot be subset say
// so, and broken font data gives a whole subset or none, never a crash.
#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/font_subset.h"

#include <QtTest>

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtEndian>

#include <random>
#include <set>

using namespace orvella::pdf;

namespace {

enum class Face { Regular, Bengali, Arabic, Devanagari, HanKana, Hangul, Symbols, Latin };

quint16 be16(const QByteArray& data, qsizetype at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 be32(const QByteArray& data, qsizetype at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void setBe16(QByteArray& data, qsizetype at, quint16 value)
{
    qToBigEndian<quint16>(value, data.data() + at);
}

void setBe32(QByteArray& data, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, data.data() + at);
}

// A table of a font file: where its directory entry and its data are.
struct TableSpan {
    qsizetype entry = -1;
    qsizetype offset = 0;
    qsizetype length = 0;
};

TableSpan findTable(const QByteArray& file, const char* tag)
{
    const int count = be16(file, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 12 + 16 * i;
        if (file.mid(entry, 4) == QByteArray(tag, 4))
            return { entry, qsizetype(be32(file, entry + 8)), qsizetype(be32(file, entry + 12)) };
    }
    return {};
}

// A glyph's data span in a face's glyf table (from its own loca); length 0 for an empty glyph.
std::pair<qsizetype, qsizetype> glyphSpan(const QByteArray& head, const QByteArray& loca, quint32 glyph)
{
    const bool longLoca = be16(head, 50) == 1;
    const qsizetype start = longLoca ? be32(loca, 4 * glyph) : 2 * qsizetype(be16(loca, 2 * glyph));
    const qsizetype end = longLoca ? be32(loca, 4 * (glyph + 1)) : 2 * qsizetype(be16(loca, 2 * (glyph + 1)));
    return { start, end - start };
}

bool isComposite(const QRawFont& font, quint32 glyph)
{
    const auto [start, length] = glyphSpan(font.fontTable("head"), font.fontTable("loca"), glyph);
    return length >= 10 && qint16(be16(font.fontTable("glyf"), start)) < 0;
}

// Where two outlines differ; empty when they have the same elements at the same points (to
// within tolerance).
QString outlineDifference(const QPainterPath& a, const QPainterPath& b, double tolerance = 1e-3)
{
    if (a.elementCount() != b.elementCount())
        return QStringLiteral("%1 elements against %2").arg(a.elementCount()).arg(b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element ea = a.elementAt(i);
        const QPainterPath::Element eb = b.elementAt(i);
        if (ea.type != eb.type || std::abs(ea.x - eb.x) > tolerance || std::abs(ea.y - eb.y) > tolerance)
            return QStringLiteral("element %1: (%2, %3) against (%4, %5)")
                .arg(i)
                .arg(ea.x)
                .arg(ea.y)
                .arg(eb.x)
                .arg(eb.y);
    }
    return {};
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFontSubset final : public QObject {
    Q_OBJECT

    FontFace faceOf(Face face) const
    {
        switch (face) {
        case Face::Regular:
            return m_fonts.face(FontRole::Regular);
        case Face::Bengali:
            return m_fonts.face(FontRole::Bengali);
        case Face::Arabic:
            return m_fonts.face(FontRole::Arabic);
        case Face::Devanagari:
            return m_fonts.face(FontRole::Devanagari);
        case Face::HanKana:
            return FontSet::cjkFace(FontSet::CjkScript::HanKana);
        case Face::Hangul:
            return FontSet::cjkFace(FontSet::CjkScript::Hangul);
        case Face::Symbols:
            return FontSet::symbolFace();
        case Face::Latin:
            return m_fonts.face(FontRole::Latin);
        }
        return {};
    }

    // text shaped as the documents shape it, unhinted; the glyphs the face itself gives, in the
    // order of the runs, and the face's raw font.
    std::pair<QRawFont, QList<quint32>> shaped(Face which, const QString& text) const
    {
        const FontFace face = faceOf(which);
        QFont font = m_fonts.style(face, 30).toFont();
        font.setHintingPreference(QFont::PreferNoHinting);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QRawFont raw;
        QList<quint32> glyphs;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.rawFont().familyName() != face.family)
                continue;
            raw = run.rawFont();
            glyphs += run.glyphIndexes();
        }
        return { raw, glyphs };
    }

    // The face's font file.
    QByteArray fileOf(Face which) const
    {
        switch (which) {
        case Face::Regular:
            return readFile(m_fonts.file(FontRole::Regular));
        case Face::Bengali:
            return readFile(m_fonts.file(FontRole::Bengali));
        case Face::Arabic:
            return readFile(m_fonts.file(FontRole::Arabic));
        case Face::Devanagari:
            return readFile(m_fonts.file(FontRole::Devanagari));
        case Face::HanKana:
            return readFile(QStringLiteral(":/fonts/documents-cjk/DroidSansFallbackFull.ttf"));
        case Face::Hangul:
            return readFile(QStringLiteral(":/fonts/documents-cjk/NanumGothic.ttf"));
        case Face::Symbols:
            return readFile(QStringLiteral(":/fonts/documents-symbols/Symbola_hint.ttf"));
        case Face::Latin:
            return readFile(m_fonts.file(FontRole::Latin));
        }
        return {};
    }

    // Whether the build carries the face (a missing one is stood in for by the regular face).
    bool hasFace(Face which) const
    {
        const FontFace face = faceOf(which);
        if (which == Face::Regular)
            return !m_fonts.isStandIn(FontRole::Regular);
        return !face.isNull() && face != m_fonts.face(FontRole::Regular);
    }

private slots:
    void initTestCase()
    {
        m_fonts = FontSet::load();
        QVERIFY(!m_fonts.isStandIn(FontRole::Regular));
    }

    void subsetDrawsTheFacesGlyphs_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstGlyphs"); // the face's glyphs 1 .. n added as well
        QTest::addColumn<bool>("composite"); // the text holds a composite glyph
        QTest::newRow("Latin with accents")
            << int(Face::Regular) << QStringLiteral("Ångström café, Zoë: 1250.50 € total") << 0 << true;
        QTest::newRow("Bengali conjuncts")
            << int(Face::Bengali) << QStringLiteral("ক্ষমা বিক্রয় স্ট্যাম্প মোট") << 0 << false;
        QTest::newRow("Arabic joined forms")
            << int(Face::Arabic) << QStringLiteral("فاتورة البيع المجموع") << 0 << true;
        QTest::newRow("Devanagari conjuncts")
            << int(Face::Devanagari) << QStringLiteral("क्षत्रिय बिक्री कुल") << 0 << false;
        QTest::newRow("Han and kana")
            << int(Face::HanKana) << QStringLiteral("发票合計カタカナ中文") << 0 << true;
        QTest::newRow("Han, a large subset") << int(Face::HanKana) << QStringLiteral("发票") << 2500 << true;
        QTest::newRow("Hangul") << int(Face::Hangul) << QStringLiteral("영수증 합계") << 0 << false;
        QTest::newRow("symbols and emoji")
            << int(Face::Symbols) << QStringLiteral("☎ ✓ \U0001F600 \U0001F389") << 0 << false;
        QTest::newRow("Latin face of CFF outlines")
            << int(Face::Latin) << QStringLiteral("Facture: Crème brûlée, 2 x 4,50 €") << 0 << false;
    }
    void subsetDrawsTheFacesGlyphs()
    {
        QFETCH(int, face);
        QFETCH(QString, text);
        QFETCH(int, firstGlyphs);
        QFETCH(bool, composite);
        if (!hasFace(Face(face)))
            QSKIP("the face is not built in");
        const auto [raw, shapedGlyphs] = shaped(Face(face), text);
        QVERIFY(raw.isValid());
        QVERIFY(!shapedGlyphs.isEmpty());
        QList<quint32> glyphs = shapedGlyphs;
        for (int g = 1; g <= firstGlyphs; ++g)
            glyphs << quint32(g);
        if (composite)
            QVERIFY(
                std::any_of(glyphs.begin(), glyphs.end(), [&](quint32 g) { return isComposite(raw, g); }));

        FontSubset subset(raw);
        QVERIFY(subset.isEmbeddable());
        // Ids in the order glyphs first come; a glyph seen again keeps its id.
        std::map<quint32, quint16> ids;
        for (const quint32 glyph : glyphs) {
            const quint16 id = subset.addGlyph(glyph);
            const auto [known, isNew] = ids.emplace(glyph, id);
            QCOMPARE(id, known->second);
            if (isNew)
                QCOMPARE(int(id), int(ids.size()));
        }
        QCOMPARE(subset.glyphCount(), int(ids.size()) + 1);
        QCOMPARE(subset.addGlyph(0), quint16(0));

        const FontSubset::File file = subset.fontFile();
        const bool cff = !raw.fontTable("CFF ").isEmpty();
        QCOMPARE(file.outlines, cff ? FontSubset::Outlines::Cff : FontSubset::Outlines::TrueType);
        QVERIFY(!file.data.isEmpty());
        QCOMPARE(subset.fontFile().data, file.data);
        // Every glyph has an id of its own in the program, .notdef 0.
        QCOMPARE(int(file.glyphOf.size()), subset.glyphCount());
        QCOMPARE(file.glyphOf.front(), quint16(0));
        QCOMPARE(std::set<quint16>(file.glyphOf.begin(), file.glyphOf.end()).size(), file.glyphOf.size());
        // At one pixel a font unit. The subset keeps the face's points, but Qt takes outlines
        // through FreeType's hinting: the face's own programs for the face, the autohinter for
        // the subset, which has none, and that moves a point by up to a few pixels. So the
        // outlines agree to within 3 units (of 1000 or 2048 an em); a wrong glyph is far off.
        const int unitsPerEm = subset.unitsPerEm();
        const QRawFont own(fileOf(Face(face)), unitsPerEm, QFont::PreferNoHinting);
        QVERIFY(own.isValid());
        const QRawFont embedded(file.data, unitsPerEm, QFont::PreferNoHinting);
        QVERIFY(embedded.isValid());
        if (!cff) {
            const int fileGlyphs = be16(embedded.fontTable("maxp"), 4);
            QVERIFY(fileGlyphs >= subset.glyphCount());
            // The components a composite glyph is made of come along (the accented Latin
            // capital's base letter is not in the text).
            if (composite && face == int(Face::Regular))
                QVERIFY(fileGlyphs > subset.glyphCount());
            // The glyphs used, without the face's hinting programs and long names: no more
            // than a large glyph's bytes for each glyph it holds.
            for (const char* program : { "fpgm", "prep", "cvt " })
                QVERIFY2(embedded.fontTable(program).isEmpty(), program);
            QVERIFY(embedded.fontTable("name").size() <= raw.fontTable("name").size());
            const qsizetype fixed = raw.fontTable("OS/2").size() + embedded.fontTable("name").size() + 1024;
            QVERIFY2(
                file.data.size() < fixed + fileGlyphs * 1500, qPrintable(QString::number(file.data.size())));
        }

        QCOMPARE(subset.originalGlyph(0), quint16(0));
        for (const auto& [glyph, id] : ids)
            QCOMPARE(quint32(subset.originalGlyph(id)), glyph);
        for (int id = 0; id < subset.glyphCount(); ++id) {
            const quint32 original = subset.originalGlyph(quint16(id));
            const quint32 inFile = file.glyphOf[std::size_t(id)];
            const QString difference = outlineDifference(
                embedded.pathForGlyph(inFile), own.pathForGlyph(original), cff ? 1e-3 : 3.0);
            QVERIFY2(difference.isEmpty(),
                qPrintable(QStringLiteral("glyph %1 (%2): %3").arg(id).arg(original).arg(difference)));
            const auto subsetAdvance
                = embedded.advancesForGlyphIndexes({ inFile }, QRawFont::UseDesignMetrics);
            const auto faceAdvance = own.advancesForGlyphIndexes({ original }, QRawFont::UseDesignMetrics);
            QCOMPARE(subsetAdvance.front().x(), faceAdvance.front().x());
            QCOMPARE(double(subset.advance(quint16(id))), faceAdvance.front().x());
        }
        QCOMPARE(subset.advance(quint16(subset.glyphCount())), 0);
    }

    // A shaped text's glyphs and the text each stands for, in the order of the glyph run.
    void textOfAGlyphIsWhatTheCmapMapsToIt_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Latin letter") << int(Face::Regular) << QStringLiteral("A") << QStringList { "A" };
        QTest::newRow("composite letter") << int(Face::Regular) << QStringLiteral("é") << QStringList { "é" };
        QTest::newRow("Bengali letter") << int(Face::Bengali) << QStringLiteral("ক") << QStringList { "ক" };
        QTest::newRow("Bengali conjunct") << int(Face::Bengali) << QStringLiteral("ক্ষ") << QStringList { "" };
        // The isolated beh is mapped from U+0628 and from its presentation form U+FE8F.
        QTest::newRow("Arabic letter, the smallest code point")
            << int(Face::Arabic) << QStringLiteral("ب") << QStringList { "ب" };
        QTest::newRow("Han") << int(Face::HanKana) << QStringLiteral("中") << QStringList { "中" };
        QTest::newRow("Hangul jamo, the smallest code point")
            << int(Face::HanKana) << QStringLiteral("ㄱ") << QStringList { "\u1100" };
        // The face maps the control characters to its space glyph too.
        QTest::newRow("space, not a control character")
            << int(Face::Hangul) << QStringLiteral("가 가") << QStringList { "가", " ", "가" };
        QTest::newRow("emoji past the BMP")
            << int(Face::Symbols) << QStringLiteral("\U0001F600") << QStringList { "\U0001F600" };
    }
    void textOfAGlyphIsWhatTheCmapMapsToIt()
    {
        QFETCH(int, face);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        if (!hasFace(Face(face)))
            QSKIP("the face is not built in");
        const auto [raw, glyphs] = shaped(Face(face), text);
        QCOMPARE(glyphs.size(), expected.size());
        FontSubset subset(raw);
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            QCOMPARE(subset.textOf(subset.addGlyph(glyphs[i])), expected[i]);
        QCOMPARE(subset.textOf(0), QString());
        QCOMPARE(subset.textOf(quint16(subset.glyphCount())), QString());
    }

    // A form the shaper makes that the cmap does not list stands for no text of its own.
    void contextualFormsWithoutCodePointHaveNoText()
    {
        const auto [raw, glyphs] = shaped(Face::Devanagari, QStringLiteral("क्ष"));
        QCOMPARE(glyphs.size(), 1);
        FontSubset subset(raw);
        QCOMPARE(subset.textOf(subset.addGlyph(glyphs.front())), QString());
        QCOMPARE(subset.textOf(subset.addGlyph(raw.glyphIndexesForString(QStringLiteral("क")).front())),
            QStringLiteral("क"));
    }

    void faceMetricsAreAsFreeTypeReportsThem_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin regular") << int(Face::Regular) << QStringLiteral("A");
        QTest::newRow("Bengali") << int(Face::Bengali) << QStringLiteral("ক");
        QTest::newRow("Arabic") << int(Face::Arabic) << QStringLiteral("ب");
        QTest::newRow("Han and kana") << int(Face::HanKana) << QStringLiteral("中");
        QTest::newRow("Hangul") << int(Face::Hangul) << QStringLiteral("가");
        QTest::newRow("CFF Latin") << int(Face::Latin) << QStringLiteral("A");
    }
    void faceMetricsAreAsFreeTypeReportsThem()
    {
        QFETCH(int, face);
        QFETCH(QString, text);
        if (!hasFace(Face(face)))
            QSKIP("the face is not built in");
        const auto [raw, glyphs] = shaped(Face(face), text);
        QVERIFY(raw.isValid());
        const FontSubset subset(raw);
        QCOMPARE(subset.unitsPerEm(), int(raw.unitsPerEm()));
        // At one pixel a font unit the face's metrics are its units.
        QRawFont atUnits = raw;
        atUnits.setPixelSize(raw.unitsPerEm());
        QCOMPARE(subset.ascent(), qRound(atUnits.ascent()));
        QCOMPARE(subset.descent(), -qRound(atUnits.descent()));
        const FontSubset::Box box = subset.bbox();
        QVERIFY(box.xMin < box.xMax && box.yMin < 0 && box.yMax > subset.ascent() / 2);
        QVERIFY(subset.capHeight() > 0 && subset.capHeight() <= subset.ascent());
        QCOMPARE(subset.italicAngle(), 0.0);
        QVERIFY(!subset.isFixedPitch());
        const QByteArray name = subset.postScriptName();
        QVERIFY(!name.isEmpty());
        for (const char c : name)
            QVERIFY2(c > ' ' && c < 0x7F && !QByteArray("()<>[]{}/%#").contains(c), name.constData());
    }

    void postScriptNameIsTheFacesOwn()
    {
        const auto [raw, glyphs] = shaped(Face::Regular, QStringLiteral("A"));
        QCOMPARE(FontSubset(raw).postScriptName(), QByteArray("NotoSans-Regular"));
    }

    // The document Latin face has CFF outlines: its subset is a CFF font (drawn as the face
    // draws, see subsetDrawsTheFacesGlyphs), far smaller than the face. Read from the file's bytes
    // the face makes the same subset; without its CFF table it has no outlines.
    void cffFaceStaysCff()
    {
        QVERIFY(!m_fonts.isStandIn(FontRole::Latin));
        const auto [raw, glyphs] = shaped(Face::Latin, QStringLiteral("Facture: Crème brûlée, 2 x 4,50"));
        QVERIFY(raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty());
        FontSubset subset(raw);
        QVERIFY(subset.isEmbeddable());
        QCOMPARE(subset.outlines(), FontSubset::Outlines::Cff);
        for (const quint32 glyph : glyphs)
            subset.addGlyph(glyph);
        QCOMPARE(subset.textOf(subset.addGlyph(glyphs.front())), QStringLiteral("F"));
        const FontSubset::File file = subset.fontFile();
        QCOMPARE(file.outlines, FontSubset::Outlines::Cff);
        // A CFF header (version 1), not an sfnt.
        QCOMPARE(int(file.data.at(0)), 1);
        QCOMPARE(int(file.data.at(1)), 0);
        QVERIFY2(file.data.size() * 4 < raw.fontTable("CFF ").size(),
            qPrintable(QString::number(file.data.size())));

        QByteArray fileData = readFile(m_fonts.file(FontRole::Latin));
        FontSubset fromBytes = FontSubset::fromFileData(fileData);
        for (const quint32 glyph : glyphs)
            fromBytes.addGlyph(glyph);
        const FontSubset::File fromBytesFile = fromBytes.fontFile();
        QCOMPARE(fromBytesFile.data, file.data);
        QCOMPARE(fromBytesFile.glyphOf, file.glyphOf);
        fileData.replace(findTable(fileData, "CFF ").entry, 4, "CFF_");
        QVERIFY(!FontSubset::fromFileData(fileData).isEmbeddable());
    }

    // What the font descriptor tells of a face comes from its tables: the cap height (OS/2),
    // the italic angle and the fixed-pitch flag (post).
    void descriptorMetricsComeFromTheTables()
    {
        QByteArray data = readFile(m_fonts.file(FontRole::Regular));
        const TableSpan os2 = findTable(data, "OS/2"), post = findTable(data, "post");
        QVERIFY(be16(data, os2.offset) >= 2);
        const FontSubset plain = FontSubset::fromFileData(data);
        QCOMPARE(plain.capHeight(), int(qint16(be16(data, os2.offset + 88))));
        QVERIFY(plain.capHeight() < plain.ascent());
        QCOMPARE(plain.italicAngle(), 0.0);
        QVERIFY(!plain.isFixedPitch());
        setBe16(data, os2.offset + 88, 650);
        setBe32(data, post.offset + 4, quint32(qint32(-12.5 * 65536)));
        setBe32(data, post.offset + 12, 1);
        const FontSubset changed = FontSubset::fromFileData(data);
        QCOMPARE(changed.capHeight(), 650);
        QCOMPARE(changed.italicAngle(), -12.5);
        QVERIFY(changed.isFixedPitch());
    }

    void glyphsTheFaceLacksAreNotdef()
    {
        const auto [raw, glyphs] = shaped(Face::Bengali, QStringLiteral("ক"));
        FontSubset subset(raw);
        QCOMPARE(subset.addGlyph(60000), quint16(0));
        QCOMPARE(subset.addGlyph(0xFFFFFFFF), quint16(0));
        QCOMPARE(subset.glyphCount(), 1);
        const FontSubset::File file = subset.fontFile();
        QCOMPARE(file.glyphOf, std::vector<quint16> { 0 });
        QVERIFY(!QRawFont(file.data, 20).pathForGlyph(0).isEmpty());
    }

    // A subset of blanks only (the face's .notdef made empty too) has no outline bytes at all.
    void subsetOfEmptyGlyphsLoads()
    {
        QByteArray data = readFile(m_fonts.file(FontRole::Regular));
        const TableSpan head = findTable(data, "head"), loca = findTable(data, "loca");
        QCOMPARE(be16(data, head.offset + 50), quint16(1));
        setBe32(data, loca.offset + 4, be32(data, loca.offset));
        const QRawFont face(data, 30, QFont::PreferNoHinting);
        const quint32 space = face.glyphIndexesForString(QStringLiteral(" ")).front();
        FontSubset subset = FontSubset::fromFileData(data);
        const quint16 id = subset.addGlyph(space);
        const FontSubset::File file = subset.fontFile();
        const QRawFont embedded(file.data, 30, QFont::PreferNoHinting);
        QVERIFY(embedded.isValid());
        const quint32 inFile = file.glyphOf.at(id);
        QVERIFY(embedded.pathForGlyph(0).isEmpty() && embedded.pathForGlyph(inFile).isEmpty());
        QCOMPARE(embedded.advancesForGlyphIndexes({ inFile }, QRawFont::UseDesignMetrics).front(),
            face.advancesForGlyphIndexes({ space }, QRawFont::UseDesignMetrics).front());
    }

    // Broken font data, given as a file: nothing reads out of bounds, a face with broken tables
    // cannot be embedded, and a subset is whole (every glyph used has its id, the glyphs left
    // intact draw as the face draws them) or there is none.
    void brokenFontDataIsHandled_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<bool>("embeddable");
        QTest::addColumn<bool>("subsetMade"); // a subset must come of it
        QTest::newRow("intact") << "intact" << true << true;
        QTest::newRow("file cut in half") << "cut" << false << false;
        QTest::newRow("glyf table missing") << "no glyf" << false << false;
        QTest::newRow("table past the file's end") << "glyf past end" << false << false;
        QTest::newRow("head cut short") << "short head" << false << false;
        QTest::newRow("hmtx cut short") << "short hmtx" << false << false;
        QTest::newRow("loca cut short") << "short loca" << true << false;
        QTest::newRow("loca past glyf") << "loca past glyf" << true << false;
        QTest::newRow("loca going back") << "loca back" << true << false;
        QTest::newRow("component the face lacks") << "bad component" << true << false;
        QTest::newRow("components running past the glyph") << "endless components" << true << false;
        QTest::newRow("cmap garbage") << "cmap garbage" << true << true;
        QTest::newRow("cmap segments past the table") << "cmap segments" << true << true;
        QTest::newRow("random bytes in the tables") << "random" << true << false;
        QTest::newRow("restricted licence") << "fsType 2" << false << false;
        QTest::newRow("restricted but printable") << "fsType 6" << true << true;
        QTest::newRow("no subsetting") << "fsType 0x100" << false << false;
        QTest::newRow("bitmap embedding only") << "fsType 0x200" << false << false;
    }
    void brokenFontDataIsHandled()
    {
        QFETCH(QString, breakage);
        QFETCH(bool, embeddable);
        QFETCH(bool, subsetMade);
        const QByteArray intact = readFile(m_fonts.file(FontRole::Regular));
        QVERIFY(!intact.isEmpty());
        const QRawFont face(intact, 30, QFont::PreferNoHinting);
        const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("Hello, Åé 1250"));
        const quint32 ring = face.glyphIndexesForString(QStringLiteral("Å")).front();
        QVERIFY(isComposite(face, ring));

        QByteArray data = intact;
        const TableSpan head = findTable(data, "head"), loca = findTable(data, "loca"),
                        glyf = findTable(data, "glyf");
        const TableSpan cmap = findTable(data, "cmap"), hmtx = findTable(data, "hmtx"),
                        os2 = findTable(data, "OS/2");
        const bool longLoca = be16(data, head.offset + 50) == 1;
        const auto setLoca = [&](quint32 glyph, quint32 offset) {
            if (longLoca)
                setBe32(data, loca.offset + 4 * glyph, offset);
            else
                setBe16(data, loca.offset + 2 * glyph, quint16(offset / 2));
        };
        const auto [ringStart, ringLength]
            = glyphSpan(data.mid(head.offset, head.length), data.mid(loca.offset, loca.length), ring);
        const qsizetype ringData = glyf.offset + ringStart;
        if (breakage == "cut") {
            data.truncate(data.size() / 2);
        } else if (breakage == "no glyf") {
            data.replace(glyf.entry, 4, "gly_");
        } else if (breakage == "glyf past end") {
            setBe32(data, glyf.entry + 12, quint32(data.size()));
        } else if (breakage == "short head") {
            setBe32(data, head.entry + 12, 20);
        } else if (breakage == "short hmtx") {
            setBe32(data, hmtx.entry + 12, 2);
        } else if (breakage == "short loca") {
            setBe32(data, loca.entry + 12, quint32((longLoca ? 4 : 2) * ring));
        } else if (breakage == "loca past glyf") {
            setLoca(ring + 1, quint32(glyf.length + 1000));
        } else if (breakage == "loca back") {
            setLoca(ring, quint32(ringStart + ringLength + 4));
        } else if (breakage == "bad component") {
            setBe16(data, ringData + 12, 0xFFF0);
        } else if (breakage == "endless components") {
            // Every component says another one follows, up to the glyph's end.
            for (qsizetype at = ringData + 10; at + 4 <= ringData + ringLength;) {
                const quint16 flags = be16(data, at);
                setBe16(data, at, quint16(flags | 0x0020));
                at += 4 + ((flags & 1) ? 4 : 2)
                    + ((flags & 8)           ? 2
                            : (flags & 0x40) ? 4
                            : (flags & 0x80) ? 8
                                             : 0);
            }
        } else if (breakage == "cmap garbage") {
            data.replace(cmap.offset, cmap.length, QByteArray(cmap.length, char(0xFF)));
        } else if (breakage == "cmap segments") {
            // Every subtable claims 32,000 segments.
            for (int i = 0; i < be16(data, cmap.offset + 2); ++i)
                setBe16(data, cmap.offset + be32(data, cmap.offset + 4 + 8 * i + 4) + 6, 64000);
        } else if (breakage == "random") {
            std::mt19937 random(20261227);
            for (const TableSpan& span : { cmap, loca, glyf, hmtx })
                for (int i = 0; i < 400; ++i)
                    data[span.offset + qsizetype(random() % quint32(span.length))] = char(random() & 0xFF);
        } else if (breakage.startsWith("fsType ")) {
            setBe16(data, os2.offset + 8, quint16(breakage.mid(7).toUShort(nullptr, 0)));
        }

        FontSubset subset = FontSubset::fromFileData(data);
        QCOMPARE(subset.isEmbeddable(), embeddable);
        std::set<quint16> ids;
        for (const quint32 glyph : glyphs) {
            const quint16 id = subset.addGlyph(glyph);
            ids.insert(id);
            (void)subset.textOf(id);
            (void)subset.advance(id);
        }
        QCOMPARE(subset.addGlyph(70000), quint16(0));
        const FontSubset::File file = subset.fontFile();
        if (!embeddable) {
            QVERIFY(file.data.isEmpty());
            return;
        }
        if (subsetMade)
            QVERIFY(!file.data.isEmpty());
        if (file.data.isEmpty())
            return;
        if (breakage == "intact") {
            // The file's bytes make the same subset as the face's tables read through Qt.
            FontSubset throughQt(face);
            for (const quint32 glyph : glyphs)
                throughQt.addGlyph(glyph);
            QCOMPARE(throughQt.fontFile().data, file.data);
            QCOMPARE(subset.textOf(subset.addGlyph(ring)), QStringLiteral("Å"));
        }
        QCOMPARE(int(file.glyphOf.size()), subset.glyphCount());
        const QRawFont embedded(file.data, 30, QFont::PreferNoHinting);
        QVERIFY(embedded.isValid());
        if (breakage != "random") {
            const quint16 h = subset.addGlyph(glyphs.front());
            QVERIFY(
                outlineDifference(embedded.pathForGlyph(file.glyphOf[h]), face.pathForGlyph(glyphs.front()))
                    .isEmpty());
        }
    }

    // Files cut anywhere or with bytes changed anywhere, the table directory too: the builder
    // reads only what is there, and a subset made of them is whole.
    void garbledFilesMakeWholeFilesOrNone()
    {
        const QByteArray intact = readFile(m_fonts.file(FontRole::Bengali));
        QVERIFY(!intact.isEmpty());
        const QRawFont face(intact, 30);
        const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("কখগ মোট ১২৩"));
        std::mt19937 random(271227);
        int embeddable = 0;
        for (int round = 0; round < 60; ++round) {
            QByteArray data = intact;
            if (round < 20) {
                data.truncate(qsizetype(random() % quint32(data.size())));
            } else {
                const int changes = round < 40 ? 20 : 2000;
                const quint32 span = round % 2 ? 12 + 16 * be16(data, 4) : quint32(data.size());
                for (int i = 0; i < changes; ++i)
                    data[qsizetype(random() % span)] = char(random() & 0xFF);
            }
            FontSubset subset = FontSubset::fromFileData(data);
            for (const quint32 glyph : glyphs)
                (void)subset.textOf(subset.addGlyph(glyph ^ (random() % 4)));
            (void)subset.addGlyph(random() % 70000);
            const FontSubset::File file = subset.fontFile();
            if (!subset.isEmbeddable())
                QVERIFY(file.data.isEmpty());
            if (file.data.isEmpty())
                continue;
            ++embeddable;
            QCOMPARE(int(file.glyphOf.size()), subset.glyphCount());
            QCOMPARE(be32(file.data, 0), 0x00010000u);
            for (int i = 0; i < be16(file.data, 4); ++i) {
                const qsizetype entry = 12 + 16 * i;
                QVERIFY(qsizetype(be32(file.data, entry + 8)) + qsizetype(be32(file.data, entry + 12))
                    <= file.data.size());
            }
            QVERIFY(QRawFont(file.data, 20).isValid());
        }
        QVERIFY(embeddable > 0);
    }

private:
    FontSet m_fonts;
};

QTEST_MAIN(TestFontSubset)
#include "test_font_subset.moc"
