// The floors of src/: every #include of the program's own code stands against the floors that
// docs/design.md names ("From the bottom: core ...; ...; app."). A folder includes its own
// files and the folders on floors below its own; nothing on its own floor or above. core is the
// ground floor, so it includes no feature.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace {

// A source file: its path under src/ and its text.
struct Source
{
    QString path;
    QString text;
};

// The floors named in design, bottom first: each floor the folders on it. Empty when the
// sentence is not there.
QList<QStringList> floorsOf(const QString& design)
{
    const QString opening = QStringLiteral("From the bottom:");
    const qsizetype start = design.indexOf(opening);
    if (start < 0)
        return {};
    // The list ends at the first full stop that ends a sentence ("...; app.").
    static const QRegularExpression stop(QStringLiteral("\\.(\\s|$)"));
    const qsizetype from = start + opening.size();
    const QRegularExpressionMatch end = stop.match(design, from);
    if (!end.hasMatch())
        return {};
    QString list = design.mid(from, end.capturedStart() - from);
    static const QRegularExpression aside(QStringLiteral("\\([^)]*\\)"));
    list.remove(aside); // "core (with l10n and the shared records)"
    QList<QStringList> floors;
    for (const QString& floor : list.split(u';')) {
        QStringList folders;
        for (const QString& folder : floor.split(u','))
            if (const QString name = folder.simplified(); !name.isEmpty())
                folders << name;
        floors << folders;
    }
    return floors;
}

// Every include in sources that runs against floors, one line each; a file in a folder on no
// floor is named as well.
QStringList floorFaults(const QList<QStringList>& floors, const QList<Source>& sources)
{
    QHash<QString, int> floorOf;
    for (int i = 0; i < floors.size(); ++i)
        for (const QString& folder : floors.at(i))
            floorOf.insert(folder, i);
    static const QRegularExpression include(QStringLiteral(R"(^[ \t]*#[ \t]*include[ \t]*["<]([^">]+)[">])"),
                                            QRegularExpression::MultilineOption);
    QStringList faults;
    for (const Source& source : sources) {
        const QString folder = source.path.section(u'/', 0, 0);
        if (!floorOf.contains(folder)) {
            faults << source.path + QStringLiteral(": the folder ") + folder + QStringLiteral(" stands on no floor");
            continue;
        }
        const int own = floorOf.value(folder);
        for (auto it = include.globalMatch(source.text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString included = match.captured(1);
            if (!included.contains(u'/'))
                continue; // a file beside it (a .moc), or a library's header
            const QString target = included.section(u'/', 0, 0);
            if (target == folder || !floorOf.contains(target))
                continue;
            const int theirs = floorOf.value(target);
            if (theirs < own)
                continue;
            const int line = int(source.text.left(match.capturedStart()).count(u'\n')) + 1;
            faults << QStringLiteral("%1:%2 includes \"%3\": %4 stands %5 %6")
                          .arg(source.path)
                          .arg(line)
                          .arg(included, target, theirs == own ? QStringLiteral("on the floor of") : QStringLiteral("above"),
                               folder);
        }
    }
    return faults;
}

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QString kRoot = QStringLiteral(ORVELLA_SOURCE_DIR);

const QList<QStringList> kFloors{{"core"}, {"parties", "users"}, {"sales"}, {"reports"}, {"app"}};

} // namespace

class TestFloors final : public QObject
{
    Q_OBJECT

private slots:
    // The check itself, on a few made-up files over made-up floors.
    void anIncludeUpOrAcrossIsAFault_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("faults");
        const QStringList none;
        QTest::newRow("down a floor") << "sales/sale.cpp" << "#include \"parties/party.h\"\n#include \"core/json/json.h\"" << none;
        QTest::newRow("own folder and libraries") << "sales/sale.cpp"
                                                  << "#include \"sales/sale.h\"\n#include <QString>\n#include \"sale.moc\"" << none;
        QTest::newRow("a commented include is no include") << "core/a.h" << "// #include \"sales/sale.h\"" << none;
        QTest::newRow("up a floor") << "parties/party.cpp" << "#include <QString>\n  #  include \"sales/sale.h\""
                                    << QStringList{"parties/party.cpp:2 includes \"sales/sale.h\": sales stands above parties"};
        QTest::newRow("core into a feature")
            << "core/net/client.cpp" << "#include <reports/x.h>"
            << QStringList{"core/net/client.cpp:1 includes \"reports/x.h\": reports stands above core"};
        QTest::newRow("across one floor")
            << "users/user.h" << "#include \"parties/party.h\""
            << QStringList{"users/user.h:1 includes \"parties/party.h\": parties stands on the floor of users"};
        QTest::newRow("a folder on no floor") << "stray/x.cpp" << ""
                                              << QStringList{"stray/x.cpp: the folder stray stands on no floor"};
    }
    void anIncludeUpOrAcrossIsAFault()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QStringList, faults);
        QCOMPARE(floorFaults(kFloors, {{path, text}}), faults);
    }

    void theDesignNamesEveryFolderOnce()
    {
        const QList<QStringList> floors = floorsOf(readAll(kRoot + QStringLiteral("/docs/design.md")));
        QVERIFY2(floors.size() > 2, "docs/design.md names no floors (\"From the bottom: core; ...; app.\")");
        QCOMPARE(floors.first(), QStringList{"core"});
        QCOMPARE(floors.last(), QStringList{"app"});
        QStringList named;
        for (const QStringList& floor : floors)
            named << floor;
        QStringList folders = QDir(kRoot + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        named.sort();
        folders.sort();
        QCOMPARE(named, folders);
    }

    void noIncludeRunsUpTheFloors()
    {
        const QList<QStringList> floors = floorsOf(readAll(kRoot + QStringLiteral("/docs/design.md")));
        QVERIFY(!floors.isEmpty());
        const QString src = kRoot + QStringLiteral("/src/");
        QList<Source> sources;
        QDirIterator it(src, {"*.h", "*.hpp", "*.cpp", "*.inl"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            sources.append({path.mid(src.size()), readAll(path)});
        }
        QVERIFY(sources.size() > 100);
        const QStringList faults = floorFaults(floors, sources);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestFloors)
#include "test_floors.moc"
