#pragma once

#include "core/report/report_document.h"
#include "products/logic/product.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The expired and expiring products report, computed on the client from the product list.
namespace orvella::reports {

// The filter statuses by their values: "All", "Expired", "7 days", "15 days", "30 days",
// "Custom".
enum class ExpiryStatus { All, Expired, SevenDays, FifteenDays, ThirtyDays, Custom };

QString expiryStatusValue(ExpiryStatus status);

struct ExpiryFilter
{
    ExpiryStatus status = ExpiryStatus::All;
    std::optional<QDateTime> from; // Custom only; both ends included, exact moments
    std::optional<QDateTime> to;
    // Narrows by product name, product code or batch number (lower-cased, as typed); empty
    // keeps everything.
    QString search;
};

// A batch's "expire_date" as a local moment ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or ISO);
// nothing when it cannot be read.
std::optional<QDateTime> readExpiry(const std::optional<QString>& text);

// Whole days between now and expiry, truncated toward zero (less than a day past gives 0).
qint64 expiryDaysLeft(const QDateTime& expiry, const QDateTime& now);
// "Expires today", "Expires tomorrow", "Expires in N days", "Expired N days ago".
QString expiryStatusText(const QDateTime& expiry, const QDateTime& now);
// Red when past, orange for a week or less, amber for a month or less, green beyond.
QColor expiryStatusColor(const QDateTime& expiry, const QDateTime& now);
// Whether a batch expiring at expiry passes the status (and its Custom dates).
bool expiryPasses(const ExpiryFilter& filter, const QDateTime& expiry, const QDateTime& now);

// One kept batch of a product.
struct ExpiryRow
{
    qsizetype product = 0; // index into the product list
    qsizetype batch = 0;   // index into the product's stocks
    QDateTime expiry;
};

// The product list made ready for the filter: every batch's expiry read once and the texts the
// search looks in (product name, product code, batch number) lower-cased once, so that filtering
// it again for another status, search or now only compares. Holds the list it was made of.
class ExpiryIndex
{
public:
    ExpiryIndex() = default;
    explicit ExpiryIndex(QList<products::Product> products);

    const QList<products::Product>& products() const { return m_products; }
    // Whether the index was made of this very list (not of another or a changed copy).
    bool isOf(const QList<products::Product>& products) const { return m_products.isSharedWith(products); }
    // The batches that pass, product by product in list order and batch order inside each.
    std::vector<ExpiryRow> filter(const ExpiryFilter& filter, const QDateTime& now) const;
    // The earliest readable expiry of every batch; nothing when none reads.
    std::optional<QDateTime> earliest() const;

private:
    // A batch whose expiry reads.
    struct Batch
    {
        qsizetype product = 0;
        qsizetype batch = 0;
        qint64 ms = 0; // the expiry moment, in milliseconds since the epoch
        QDateTime at;
        QString batchNo; // lower-cased; empty when absent
    };
    struct ProductTexts
    {
        QString name; // lower-cased; empty when absent
        QString code;
    };

    QList<products::Product> m_products;
    std::vector<Batch> m_batches;
    std::vector<ProductTexts> m_texts; // by product
};

// The batches that pass, product by product in list order and batch order inside each.
std::vector<ExpiryRow> filterExpiry(const QList<products::Product>& products, const ExpiryFilter& filter,
                                    const QDateTime& now);

// The batch's unit purchase price: its own, else the product's, else 0 (the same for sale).
double expiryPurchasePrice(const products::Product& product, const products::Stock& batch);
double expirySalePrice(const products::Product& product, const products::Stock& batch);

// Sum over the kept batches of quantity (0 when absent) times the unit purchase price.
double expiryStockValue(const QList<products::Product>& products, const std::vector<ExpiryRow>& rows);

// The earliest readable expiry of every batch; nothing when none reads.
std::optional<QDateTime> earliestExpiry(const QList<products::Product>& products);

// "Expired List": one row per kept batch (every batch the screen lists), the duration line
// from the earliest expiry to now, and the purchase and sale totals over the printed rows'
// own batch prices with two decimals. Numbers are as sent; an absent one leaves its cell empty.
ReportPdfSpec expiryPdfSpec(const QList<products::Product>& products, const std::vector<ExpiryRow>& rows,
                            const std::optional<QDateTime>& earliest, const QDateTime& now);

} // namespace orvella::reports
