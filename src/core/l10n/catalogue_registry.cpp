/*
 * Turns a locale name into a message catalogue parsed from the built-in JSON resources.
 * Registration starts in initializeMessages(), which reduces the name to a supported code and
 * hands the message lookup a finder. That finder comes back here through
 * findGeneratedMessagesFor() and findExact(), which reads the file the first time a code is asked
 * for. The parsed catalogues stay in one static map, and the lookup holds plain pointers into it.
 */
#include "core/l10n/catalogue_registry.h"

#include "core/l10n/catalogue.h"
#include "core/l10n/locale_names.h"
#include "core/l10n/message_lookup.h"

#include <QFile>
#include <QLoggingCategory>

#include <map>
#include <memory>

// The catalogues are compiled into this library's resources; a static library has to ask for
// them explicitly, outside of any namespace.
static void initCatalogueResources()
{
    // The initializer of a local static runs once, so calling this before every read costs only a
    // check after the first time.
    static const bool done = [] {
        Q_INIT_RESOURCE(l10n);
        return true;
    }();
    Q_UNUSED(done);
}

namespace orvella::l10n {

namespace {

Q_LOGGING_CATEGORY(lcCatalogues, "orvella.l10n")

std::map<QString, std::unique_ptr<Catalogue>>& loadedCatalogues()
{
    // The map owns the catalogues and nothing erases from it. Callers keep the raw pointers they
    // were given, so an entry must not be removed or replaced while the program runs.
    static std::map<QString, std::unique_ptr<Catalogue>> catalogues;
    return catalogues;
}

std::unique_ptr<Catalogue> readCatalogue(const QString& code)
{
    initCatalogueResources();
    QFile file(QStringLiteral(":/l10n/catalogues/%1.json").arg(code));
    // A missing file gives an empty catalogue, not null, so a supported code has a catalogue
    // object even when its resource cannot be opened.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCatalogues) << "no catalogue for" << code;
        return std::make_unique<Catalogue>(code, QHash<QString, QString> {});
    }
    QString error;
    auto catalogue = std::make_unique<Catalogue>(Catalogue::fromJson(file.readAll(), code, &error));
    // A parse error is only logged. Whatever fromJson() returned is still handed back and kept for
    // the run.
    if (!error.isEmpty())
        qCWarning(lcCatalogues) << "catalogue" << code << "unreadable:" << error;
    return catalogue;
}

} // namespace

const QStringList& CatalogueRegistry::supportedCodes()
{
    // Each code is a bare language without a region, so a name such as "de_CH" can match only
    // through its language part. A code added here also needs its JSON file in the resources.
    static const QStringList codes {
        QStringLiteral("en"),
        QStringLiteral("af"),
        QStringLiteral("am"),
        QStringLiteral("ar"),
        QStringLiteral("as"),
        QStringLiteral("az"),
        QStringLiteral("be"),
        QStringLiteral("bg"),
        QStringLiteral("bn"),
        QStringLiteral("bs"),
        QStringLiteral("ca"),
        QStringLiteral("cs"),
        QStringLiteral("cy"),
        QStringLiteral("da"),
        QStringLiteral("de"),
        QStringLiteral("el"),
        QStringLiteral("es"),
        QStringLiteral("et"),
        QStringLiteral("eu"),
        QStringLiteral("fa"),
        QStringLiteral("fi"),
        QStringLiteral("fil"),
        QStringLiteral("fr"),
        QStringLiteral("gl"),
        QStringLiteral("gsw"),
        QStringLiteral("gu"),
        QStringLiteral("ha"),
        QStringLiteral("he"),
        QStringLiteral("hi"),
        QStringLiteral("hr"),
        QStringLiteral("hu"),
        QStringLiteral("hy"),
        QStringLiteral("id"),
        QStringLiteral("is"),
        QStringLiteral("it"),
        QStringLiteral("ja"),
        QStringLiteral("ka"),
        QStringLiteral("kk"),
        QStringLiteral("km"),
        QStringLiteral("kn"),
        QStringLiteral("ko"),
        QStringLiteral("ky"),
        QStringLiteral("lo"),
        QStringLiteral("lt"),
        QStringLiteral("lv"),
        QStringLiteral("mk"),
        QStringLiteral("ml"),
        QStringLiteral("mn"),
        QStringLiteral("mr"),
        QStringLiteral("ms"),
        QStringLiteral("my"),
        QStringLiteral("nb"),
        QStringLiteral("ne"),
        QStringLiteral("nl"),
        QStringLiteral("no"),
        QStringLiteral("or"),
        QStringLiteral("pa"),
        QStringLiteral("pl"),
        QStringLiteral("ps"),
        QStringLiteral("pt"),
        QStringLiteral("ro"),
        QStringLiteral("ru"),
        QStringLiteral("si"),
        QStringLiteral("sk"),
        QStringLiteral("sl"),
        QStringLiteral("sq"),
        QStringLiteral("sr"),
        QStringLiteral("sv"),
        QStringLiteral("sw"),
        QStringLiteral("ta"),
        QStringLiteral("te"),
        QStringLiteral("th"),
        QStringLiteral("tl"),
        QStringLiteral("tr"),
        QStringLiteral("tt"),
        QStringLiteral("uk"),
        QStringLiteral("ur"),
        QStringLiteral("uz"),
        QStringLiteral("vi"),
        QStringLiteral("zh"),
        QStringLiteral("zu"),
    };
    return codes;
}

const QStringList& CatalogueRegistry::loaderCodes()
{
    static const QStringList codes = [] {
        QStringList sorted = supportedCodes();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return codes;
}

bool CatalogueRegistry::initializeMessages(const QString& localeName)
{
    // Only the list of codes is consulted here, so an unsupported name is turned away before any
    // file is opened. "iw_IL" passes as "he", the alternative code of its language part.
    const auto available
        = LocaleNames::verified(localeName, [](const QString& name) { return loaderCodes().contains(name); });
    if (!available)
        return false;
    // Every catalogue is part of the application: there is nothing to load first.
    MessageLookup& lookup = MessageLookup::instance();
    // This has to come before addLocale(), which returns without registering anything while no map
    // is installed.
    lookup.installCatalogueMap();
    lookup.addLocale(*available, &CatalogueRegistry::findGeneratedMessagesFor);
    return true;
}

const Catalogue* CatalogueRegistry::findExact(const QString& localeName)
{
    if (!loaderCodes().contains(localeName))
        return nullptr;
    auto& catalogues = loadedCatalogues();
    auto it = catalogues.find(localeName);
    // Each code is read at most once: a result that came out empty after a failure is stored too,
    // so neither the read nor its warning is repeated.
    if (it == catalogues.end())
        it = catalogues.emplace(localeName, readCatalogue(localeName)).first;
    return it->second.get();
}

bool CatalogueRegistry::messagesExistFor(const QString& localeName)
{
    // Asking also loads: a supported code is read into the map here. The answer is true even if
    // that read failed.
    return findExact(localeName) != nullptr;
}

const Catalogue* CatalogueRegistry::findGeneratedMessagesFor(const QString& localeName)
{
    // The check calls findExact() for each candidate until one is accepted, so the catalogue is
    // already in the map when the next line fetches it.
    const auto actual = LocaleNames::verified(localeName, &CatalogueRegistry::messagesExistFor);
    return actual ? findExact(*actual) : nullptr;
}

} // namespace orvella::l10n
