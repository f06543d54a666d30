/*
 * Finds product batches by expiry date, describes how near each expiry is, and values and prints
 * the batches found. Expiry texts are read into moments first; ExpiryIndex keeps these with
 * lower-cased search texts, so repeated filtering neither parses nor lowers anything again.
 * Filtering yields rows of product and batch indexes, which the valuation and the PDF look up
 * again, so those must be given the product list the rows were made from. A batch whose expiry
 * does not read gets no row, whatever the status.
 */
#include "reports/logic/expiry_report.h"

#include "core/documents/format/number_format.h"
#include "products/logic/stock.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace orvella::reports {

namespace {

constexpr qint64 kDaySeconds = 86400;

QString asSent(const std::optional<JsonNumber>& value)
{
    return value ? value->toString() : QString();
}

QString lowered(const std::optional<QString>& text)
{
    return text ? text->toLower() : QString();
}

// The expiry moments of one pass, read once per distinct text (batches share few dates).
class ExpiryCache
{
public:
    // Keeps the moment twice: the date-time for handing out and its milliseconds for comparing
    // batches as plain integers.
    struct Moment
    {
        QDateTime at;
        qint64 ms = 0;
    };

    // The moment of text; nothing when it does not read.
    const Moment* moment(const std::optional<QString>& text)
    {
        // The returned pointer leads into one of the hashes, and a later call may insert and move
        // the entries. Callers must copy what they need before asking again.
        if (!text)
            return nullptr;
        // Most batches carry a plain "yyyy-MM-dd": read its digits and look the day up by number,
        // which spares hashing the text. Anything else goes the long way.
        if (const std::optional<qint64> day = plainDay(*text)) {
            auto known = m_days.constFind(*day);
            if (known == m_days.constEnd()) {
                const QDateTime at = QDate::fromJulianDay(*day).startOfDay();
                known = m_days.insert(*day, Moment{at, at.toMSecsSinceEpoch()});
            }
            return &*known;
        }
        // Keyed by the text exactly as sent, so the same date with a stray space is a separate
        // entry. A text that does not read is stored as an empty optional, so it too is parsed
        // only once.
        auto found = m_read.constFind(*text);
        if (found == m_read.constEnd()) {
            std::optional<Moment> read;
            if (const std::optional<QDateTime> at = readExpiry(text))
                read = Moment{*at, at->toMSecsSinceEpoch()};
            found = m_read.insert(*text, read);
        }
        return found->has_value() ? &**found : nullptr;
    }

private:
    // The day number of an exact "yyyy-MM-dd" naming a real day; nothing otherwise.
    static std::optional<qint64> plainDay(const QString& text)
    {
        if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
            return std::nullopt;
        // Reads year, month and day around the two dashes: "2024-03-05" gives 2024, 3 and 5. Only
        // the digits 0 to 9 are accepted, so other text of the same length falls through to
        // readExpiry.
        int parts[3] = {0, 0, 0};
        const int starts[3] = {0, 5, 8};
        const int lengths[3] = {4, 2, 2};
        for (int part = 0; part < 3; ++part) {
            for (int i = starts[part]; i < starts[part] + lengths[part]; ++i) {
                const char16_t c = text.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return std::nullopt;
                parts[part] = parts[part] * 10 + int(c - u'0');
            }
        }
        const QDate day(parts[0], parts[1], parts[2]);
        // Digits alone do not make a date: "2023-02-30" gets this far and is turned away here.
        if (!day.isValid())
            return std::nullopt;
        return day.toJulianDay();
    }

    QHash<qint64, Moment> m_days;
    QHash<QString, std::optional<Moment>> m_read;
};

// The status and its custom range on milliseconds since the epoch, taken once for a pass.
struct Bounds
{
    ExpiryStatus status = ExpiryStatus::All;
    std::optional<qint64> from;
    std::optional<qint64> to;

    explicit Bounds(const ExpiryFilter& filter)
        : status(filter.status)
    {
        if (filter.from)
            from = filter.from->toMSecsSinceEpoch();
        if (filter.to)
            to = filter.to->toMSecsSinceEpoch();
    }
};

// The day bands and the custom range on milliseconds since the epoch.
bool passesAt(const Bounds& bounds, qint64 expiryMs, qint64 nowMs)
{
    // Whole 24-hour days, not calendar dates: an expiry 7 days and 23 hours ahead counts as 7 and
    // falls in the seven-day band, one 8 days ahead in the next. The bands follow on from each
    // other without overlap; more than 30 days ahead shows only under All or a custom range.
    const qint64 days = (expiryMs - nowMs) / 1000 / kDaySeconds;
    switch (bounds.status) {
    case ExpiryStatus::All:
        return true;
    case ExpiryStatus::Expired:
        return days < 0;
    case ExpiryStatus::SevenDays:
        return days >= 0 && days <= 7;
    case ExpiryStatus::FifteenDays:
        return days >= 8 && days <= 15;
    case ExpiryStatus::ThirtyDays:
        return days >= 16 && days <= 30;
    case ExpiryStatus::Custom:
        // Both ends are included, and a missing end leaves that side open. With neither end set,
        // every batch passes.
        return (!bounds.from || expiryMs >= *bounds.from) && (!bounds.to || expiryMs <= *bounds.to);
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new status is not handled above.
    return false;
}

} // namespace

QString expiryStatusValue(ExpiryStatus status)
{
    switch (status) {
    case ExpiryStatus::All:
        return QStringLiteral("All");
    case ExpiryStatus::Expired:
        return QStringLiteral("Expired");
    case ExpiryStatus::SevenDays:
        return QStringLiteral("7 days");
    case ExpiryStatus::FifteenDays:
        return QStringLiteral("15 days");
    case ExpiryStatus::ThirtyDays:
        return QStringLiteral("30 days");
    case ExpiryStatus::Custom:
        return QStringLiteral("Custom");
    }
    return QString();
}

std::optional<QDateTime> readExpiry(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    const QLocale c = QLocale::c();
    // Texts matching these two patterns, or the plain day below, carry no zone and are read as
    // local time. A plain day means its first moment, so a batch marked for today has already
    // reached its expiry moment. ISO reading comes last and takes fractions of a second and zone
    // offsets.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime moment = c.toDateTime(t, QString::fromLatin1(format));
        if (moment.isValid())
            return moment;
    }
    const QDate day = c.toDate(t, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        return day.startOfDay();
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    return std::nullopt;
}

qint64 expiryDaysLeft(const QDateTime& expiry, const QDateTime& now)
{
    return now.secsTo(expiry) / kDaySeconds; // integer division truncates toward zero
}

QString expiryStatusText(const QDateTime& expiry, const QDateTime& now)
{
    const qint64 days = expiryDaysLeft(expiry, now);
    // Past or future is decided on seconds, because the day count is 0 on both sides of now. An
    // expiry 20 hours ahead reads "Expires today", one 30 hours ahead "Expires tomorrow".
    if (now.secsTo(expiry) >= 0) {
        if (days == 0)
            return QStringLiteral("Expires today");
        if (days == 1)
            return QStringLiteral("Expires tomorrow");
        return QStringLiteral("Expires in %1 days").arg(days);
    }
    return QStringLiteral("Expired %1 days ago").arg(std::llabs(days));
}

QColor expiryStatusColor(const QDateTime& expiry, const QDateTime& now)
{
    // Must come before the day bands: an expiry a few hours past has a day count of 0 and would
    // otherwise get the colour for 7 days or less.
    if (now.secsTo(expiry) < 0)
        return QColor(0xE5, 0x39, 0x35);
    const qint64 days = expiryDaysLeft(expiry, now);
    if (days <= 7)
        return QColor(0xFB, 0x8C, 0x00);
    if (days <= 30)
        return QColor(0xFF, 0xB3, 0x00);
    return QColor(0x43, 0xA0, 0x47);
}

bool expiryPasses(const ExpiryFilter& filter, const QDateTime& expiry, const QDateTime& now)
{
    // Judges the status and custom range only; the filter's search text plays no part here.
    return passesAt(Bounds(filter), expiry.toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
}

ExpiryIndex::ExpiryIndex(QList<products::Product> products)
    : m_products(std::move(products))
{
    // The parameter has been moved from by now, so the loop reads m_products. Batches are stored
    // product after product, an order that filter() relies on.
    ExpiryCache cache;
    m_texts.reserve(std::size_t(m_products.size()));
    for (qsizetype p = 0; p < m_products.size(); ++p) {
        const products::Product& product = m_products.at(p);
        // Added for each product, even one without stocks, so that a product's index is also its
        // index in m_texts.
        m_texts.push_back({lowered(product.productName), lowered(product.productCode)});
        if (!product.stocks)
            continue;
        for (qsizetype b = 0; b < product.stocks->size(); ++b) {
            const products::Stock& batch = product.stocks->at(b);
            if (const ExpiryCache::Moment* expiry = cache.moment(batch.expireDate))
                m_batches.push_back({p, b, expiry->ms, expiry->at, lowered(batch.batchNo)});
        }
    }
}

std::vector<ExpiryRow> ExpiryIndex::filter(const ExpiryFilter& filter, const QDateTime& now) const
{
    std::vector<ExpiryRow> rows;
    // Compared as it stands with lower-cased texts, so the caller must pass it lower-cased.
    const QString& search = filter.search;
    // Only here is the row count known beforehand, since every batch is kept.
    if (filter.status == ExpiryStatus::All && search.isEmpty())
        rows.reserve(m_batches.size());
    const Bounds bounds(filter);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // A product's name and code are looked at once, on its first batch that passes.
    qsizetype seen = -1;
    bool productMatches = false;
    for (const Batch& batch : m_batches) {
        if (!passesAt(bounds, batch.ms, nowMs))
            continue;
        if (!search.isEmpty()) {
            // Works because a product's batches lie next to each other; -1 is no product's index,
            // so the first batch always triggers the look-up. A hit on name or code keeps all the
            // product's passing batches, while a batch number keeps only its own batch.
            if (batch.product != seen) {
                seen = batch.product;
                const ProductTexts& texts = m_texts[std::size_t(batch.product)];
                productMatches = texts.name.contains(search) || texts.code.contains(search);
            }
            if (!productMatches && !batch.batchNo.contains(search))
                continue;
        }
        rows.push_back({batch.product, batch.batch, batch.at});
    }
    return rows;
}

std::optional<QDateTime> ExpiryIndex::earliest() const
{
    const Batch* earliest = nullptr;
    for (const Batch& batch : m_batches) {
        // The strict comparison keeps the first of several batches that share the earliest moment.
        if (!earliest || batch.ms < earliest->ms)
            earliest = &batch;
    }
    return earliest ? std::optional<QDateTime>(earliest->at) : std::nullopt;
}

std::vector<ExpiryRow> filterExpiry(const QList<products::Product>& products, const ExpiryFilter& filter,
                                    const QDateTime& now)
{
    // Indexes the whole list on each call. To filter the same products repeatedly, keep an
    // ExpiryIndex instead.
    return ExpiryIndex(products).filter(filter, now);
}

double expiryPurchasePrice(const products::Product& product, const products::Stock& batch)
{
    // The batch's own price wins whenever it is present, even if it is 0; the product's price
    // serves only when the batch has none.
    if (batch.productPurchasePrice)
        return batch.productPurchasePrice->toDouble();
    return numberOrZero(product.productPurchasePrice);
}

double expirySalePrice(const products::Product& product, const products::Stock& batch)
{
    if (batch.productSalePrice)
        return batch.productSalePrice->toDouble();
    return numberOrZero(product.productSalePrice);
}

double expiryStockValue(const QList<products::Product>& products, const std::vector<ExpiryRow>& rows)
{
    double value = 0;
    for (const ExpiryRow& row : rows) {
        const products::Product& product = products.at(row.product);
        // The stocks are not checked, since a row exists only for a batch that was found in them.
        // Ten pieces at a batch price of 2.5 add 25; with no batch price and a product price of 3
        // they add 30.
        const products::Stock& batch = product.stocks->at(row.batch);
        value += numberOrZero(batch.productStock) * expiryPurchasePrice(product, batch);
    }
    return value;
}

std::optional<QDateTime> earliestExpiry(const QList<products::Product>& products)
{
    std::optional<QDateTime> earliest;
    ExpiryCache cache;
    for (const products::Product& product : products) {
        if (!product.stocks)
            continue;
        for (const products::Stock& batch : *product.stocks) {
            const ExpiryCache::Moment* expiry = cache.moment(batch.expireDate);
            if (expiry && (!earliest || expiry->at < *earliest))
                earliest = expiry->at;
        }
    }
    return earliest;
}

ReportPdfSpec expiryPdfSpec(const QList<products::Product>& products, const std::vector<ExpiryRow>& rows,
                            const std::optional<QDateTime>& earliest, const QDateTime& now)
{
    ReportPdfSpec spec;
    spec.title = QStringLiteral("Expired List");
    spec.periodLine = PeriodLine::ScreenDates;
    // The period runs from the earliest expiry to now, and without an earliest expiry both ends
    // stay unset.
    spec.period = {QString(), earliest, earliest ? std::optional<QDateTime>(now) : std::nullopt};
    spec.bodyGap = 16;
    spec.cellMargin = 8;
    spec.columns = {{QStringLiteral("SL"), 2, ReportAlign::Centre},    {QStringLiteral("Product"), 4, ReportAlign::Centre},
                    {QStringLiteral("Code"), 3, ReportAlign::Centre},  {QStringLiteral("Stock"), 3, ReportAlign::Centre},
                    {QStringLiteral("Expired In"), 3, ReportAlign::Centre},
                    {QStringLiteral("Purchase"), 3, ReportAlign::Centre},
                    {QStringLiteral("Sale"), 3, ReportAlign::Centre}};
    spec.rows.reserve(rows.size());
    double purchase = 0;
    double sale = 0;
    int sl = 1;
    for (const ExpiryRow& row : rows) {
        const products::Product& product = products.at(row.product);
        const products::Stock& batch = product.stocks->at(row.batch);
        // Adds the batch prices that the columns print, one per row, without multiplying by stock
        // or falling back to the product's price. A blank price cell therefore counts 0, and the
        // purchase total is not the figure from expiryStockValue.
        purchase += numberOrZero(batch.productPurchasePrice);
        sale += numberOrZero(batch.productSalePrice);
        spec.rows.push_back({QString::number(sl++), product.productName.value_or(QStringLiteral("n/a")),
                             product.productCode.value_or(QStringLiteral("n/a")), asSent(batch.productStock),
                             batch.expireDate.value_or(QStringLiteral("n/a")), asSent(batch.productPurchasePrice),
                             asSent(batch.productSalePrice)});
    }
    spec.totals = {{QStringLiteral("Total"), 2}, {QString(), 3},      {QString(), 3},  {QString(), 2},
                   {QString(), 3},              {toFixed2(purchase), 4}, {toFixed2(sale), 4}};
    return spec;
}

} // namespace orvella::reports
