/*
 * Shared building blocks for the receipt templates: number and date text, logo loading, the common
 * sections from shop header to footer, and the last steps from layout to printer. Templates append
 * sections to a widget list, wrap it with receiptLayout, turn it into bytes through layoutBytes
 * and hand those to sendReceipt. Optional record fields are resolved here, so a missing value
 * mostly drops a line or prints a fallback. The helpers share no mutable state; language and
 * locale come from S.
 */
#include "printing/logic/templates/receipt_parts.h"

#include "core/documents/format/number_format.h"
#include "core/net/api_config.h"
#include "core/records/payments_transaction.h"
#include "core/session/business_information_model.h"
#include "core/l10n/s.h"
#include "printing/logic/engine/receipt_font.h"
#include "printing/logic/engine/thermer_align.h"
#include "printing/logic/engine/thermer_divider.h"
#include "printing/logic/engine/thermer_error.h"
#include "printing/logic/engine/thermer_expanded.h"
#include "printing/logic/engine/thermer_row.h"
#include "printing/logic/engine/thermer_sized_box.h"
#include "printing/logic/escpos/escpos_commands.h"
#include "printing/logic/templates/print_feedback.h"

#include <QLocale>
#include <QRegularExpression>

namespace orvella::printing::receipt {

// 58 mm is the default: missing business data, a missing size or an unknown size all end up there,
// and only the exact "3_inch_80mm" selects 80 mm.
bool is58mm(const BusinessInformationModel& business)
{
    return !(business.data && business.data->invoiceSize == QStringLiteral("3_inch_80mm"));
}

// Only the value 1 switches something on; an absent value, 0 or 2 counts as off.
bool isOn(const std::optional<JsonNumber>& value)
{
    return value && value->toDouble() == 1.0;
}

bool isOn(const std::optional<qint64>& value)
{
    return value && *value == 1;
}

double orZero(const std::optional<JsonNumber>& value)
{
    return value ? value->toDouble() : 0.0;
}

// The parameters are taken by value because the coroutine suspends during the download. The
// downloader is only pointed to, so its owner must keep it alive until the task completes.
QCoro::Task<std::shared_ptr<const ThermerImage>> loadLogo(
    ImageDownloader* downloader, std::optional<QString> path, bool shown, double size)
{
    std::shared_ptr<const ThermerImage> none;
    // No request goes out when the logo is switched off or has no path.
    if (!downloader || !shown || !path)
        co_return none;
    try {
        const QString url = APIConfig::domain() + *path;
        auto image = co_await ThermerImage::network(*downloader, url, size, size);
        co_return image;
    } catch (...) {
        // A logo that cannot be had is left out; the receipt prints without it.
    }
    co_return none;
}

ThermerWidgetPtr text(const QString& content, double size, bool bold, TextAlign align)
{
    return std::make_shared<const ThermerText>(content, ReceiptFont::commonStyle(size, bold), align);
}

ThermerWidgetPtr cell(const QString& content, double size, TextAlign align)
{
    return std::make_shared<const ThermerText>(content, ReceiptFont::commonStyle(size, false), align);
}

ThermerWidgetPtr sizedBox(double height)
{
    return std::make_shared<const ThermerSizedBox>(height);
}

QString grouped(double value)
{
    // Amounts keep US English digits and separators whatever language the receipt is in. The
    // locale is built once and reused.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return formatPointNumber(value, true, english);
}

QString fixed2(double value)
{
    return toFixed2(value);
}

QString plain(const JsonNumber& value)
{
    return value.toString();
}

// Picks a font size by name length: up to 16 characters the first size, 17 to 25 the second, 26 to
// 40 the third, 41 and more the last. The length counts UTF-16 units, not printed width.
double nameSize(const QString& name, double shortName, double medium, double longName, double longest)
{
    const qsizetype length = name.size();
    if (length >= 41)
        return longest;
    if (length >= 26)
        return longName;
    if (length >= 17)
        return medium;
    return shortName;
}

// Reads a date with or without a time of day, and returns nothing for any other text. A zone
// suffix is accepted but not applied: "10:30Z" stays 10:30, so receipts show the clock time as the
// server wrote it.
std::optional<QDateTime> parseServerDateTime(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?)?\s*(?:Z|[+-]\d{2}:?\d{2})?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Groups that did not take part in the match are empty and convert to 0, so a date alone
    // becomes midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks only digit counts, so month 13 or hour 25 gets this far and is rejected
    // here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

namespace {
QLocale messageLocale()
{
    return QLocale(S::localeName());
}
} // namespace

QString localeDate(const QDate& date)
{
    const QLocale locale = messageLocale();
    // For example "M/d/yy" becomes "M/d/yyyy". The contains test matters because replace would
    // also hit both halves of an existing "yyyy" and double it.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Shown dates carry four-digit years.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

QString localeTime(const QTime& time)
{
    const QLocale locale = messageLocale();
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat));
}

QString localePattern(const QDateTime& dateTime, const QString& pattern)
{
    return messageLocale().toString(dateTime, pattern);
}

// The three built-in types take a localized label and win over any payment type name; other types
// use the name on record, and "n/a" when there is none.
QString paymentLabel(const sales::PaymentsTransaction& payment, const S& s)
{
    const QString type = payment.transactionType.value_or(QString());
    if (type == QLatin1String("cash_payment"))
        return s.cash();
    if (type == QLatin1String("cheque_payment"))
        return s.cheque();
    if (type == QLatin1String("wallet_payment"))
        return s.wallet();
    if (payment.paymentType && payment.paymentType->name)
        return *payment.paymentType->name;
    return QStringLiteral("n/a");
}

// Awaits the layout, renders it and converts the bitmap. The task and the failure text are held by
// value so that they outlive the suspension. Exceptions from the layout pass through to the caller
// with their own message.
QCoro::Task<QByteArray> layoutBytes(QCoro::Task<ThermerLayout> layout, QString failure)
{
    const ThermerLayout built = co_await std::move(layout);
    const QByteArray bytes = receiptBytes(built.renderImage(), failure);
    co_return bytes;
}

QByteArray receiptBytes(const QImage& bitmap, const QString& failure)
{
    // A null bitmap stops here, so no printer commands are made from an empty image.
    if (bitmap.isNull())
        throw ThermerError(failure);
    return escpos::receiptCommands(bitmap);
}

void appendLogo(ThermerWidgetList& widgets, const std::shared_ptr<const ThermerImage>& logo, double gapAfter)
{
    // The gap belongs to the logo: without one, neither is added and the next widget moves up.
    if (!logo)
        return;
    widgets.append(std::make_shared<const ThermerAlign>(logo, ThermerAlignment::center));
    widgets.append(sizedBox(gapAfter));
}

ThermerWidgetPtr spacedRow(ThermerWidgetList children)
{
    return std::make_shared<const ThermerRow>(std::move(children), ThermerMainAxisAlignment::spaceBetween);
}

QString noteLine(const BusinessInfoData& business, const S& s)
{
    return business.noteLabel.value_or(s.note()) + QStringLiteral(": ") + business.note.value_or(QString());
}

void appendGratitude(ThermerWidgetList& widgets, const BusinessInfoData& business)
{
    // The message must be present and its switch on; the switch alone prints nothing.
    if (business.gratitudeMessage && isOn(business.showGratitudeMsg))
        widgets.append(text(*business.gratitudeMessage, 24, true, TextAlign::center));
}

void appendRecordTime(ThermerWidgetList& widgets, const std::optional<QString>& serverTime)
{
    // The pattern is fixed and does not follow the locale's date order, unlike localeDate. Text
    // that does not parse adds no line.
    if (const auto when = parseServerDateTime(serverTime))
        widgets.append(text(localePattern(*when, QStringLiteral("M/d/yyyy h:mm AP")), 24, false, TextAlign::center));
}

// Joins one label per payment, repeats included, so two cash payments read as the cash label
// twice. No payments give an empty string.
QString paymentNames(const std::optional<QList<sales::PaymentsTransaction>>& payments, const S& s)
{
    QStringList names;
    if (payments) {
        for (const sales::PaymentsTransaction& payment : *payments)
            names.append(paymentLabel(payment, s));
    }
    return names.join(QStringLiteral(", "));
}

ThermerWidgetPtr amountRow(const QString& label, double value, bool bold)
{
    return spacedRow(
        { text(label, 24, bold, TextAlign::left), text(grouped(value), 24, bold, TextAlign::end) });
}

// Each line has its own switch in the business meta, except the branch line, which needs only a
// branch name.
ThermerWidgetList shopHeader(const BusinessInfoData& business, const std::optional<ReceiptBranch>& branch,
    const QString& branchLabel, bool is58mm, const S& s)
{
    const BusinessMeta meta = business.meta.value_or(BusinessMeta {});
    const auto centred = [](const QString& line) { return text(line, 24, false, TextAlign::center); };
    ThermerWidgetList widgets;
    // With the switch on, a missing company name still takes up an empty line.
    if (isOn(meta.showCompanyName))
        widgets.append(
            text(business.companyName.value_or(QString()), is58mm ? 52 : 64, true, TextAlign::center));
    if (branch && branch->name)
        widgets.append(centred(branchLabel + *branch->name));
    // Address and phone fall back separately: a branch with a phone but no address prints its own
    // phone with the address of the business.
    const std::optional<QString> address = branch && branch->address ? branch->address : business.address;
    if (isOn(meta.showAddress) && address)
        widgets.append(centred(s.address() + QStringLiteral(": ") + *address));
    const std::optional<QString> phone = branch && branch->phone ? branch->phone : business.phoneNumber;
    if (isOn(meta.showPhoneNumber) && phone)
        widgets.append(centred(s.mobile() + u' ' + *phone));
    if (isOn(meta.showVat) && business.vatNo)
        widgets.append(
            centred(business.vatName.value_or(s.vatNumber()) + QStringLiteral(": ") + *business.vatNo));
    return widgets;
}

// On 58 mm paper each entry gets its own line and the time widget is not used, since
// detailsSection has already joined the time to the date. On 80 mm paper the entries form three
// rows of pairs. A null date is skipped, leaving the number alone in its row.
ThermerWidgetList detailRows(bool is58mm, const ThermerWidgetPtr& number, const ThermerWidgetPtr& date,
    const ThermerWidgetPtr& party, const ThermerWidgetPtr& time, const ThermerWidgetPtr& phone,
    const ThermerWidgetPtr& recordedBy)
{
    ThermerWidgetList first { number };
    if (date)
        first.append(date);
    if (is58mm)
        return first + ThermerWidgetList { party, phone, recordedBy };
    return { spacedRow(first), spacedRow({ party, time }), spacedRow({ phone, recordedBy }) };
}

ThermerWidgetList detailsSection(bool is58mm, const QString& number, const std::optional<QDateTime>& when,
    const QString& party, const QString& phone, const QString& recordedBy, const S& s)
{
    const auto line = [](const QString& content) { return text(content, 24, false, TextAlign::left); };
    const QString date = s.date() + QStringLiteral(": ") + (when ? localeDate(when->date()) : QString());
    const QString bareTime = when ? localeTime(when->time()) : QString();
    const QString time = s.time() + QStringLiteral(": ") + bareTime;
    // Null when there is no readable time, which makes detailRows drop the date. On 80 mm paper
    // the time label is still printed, with nothing after it.
    const ThermerWidgetPtr dateLine = when ? line(is58mm ? date + u' ' + bareTime : date) : nullptr;
    return detailRows(is58mm, line(number), dateLine, line(party), line(time), line(phone), line(recordedBy));
}

// Loads the logos one after the other. A size of 0 or less skips that logo without a request, for
// templates that have no place for it.
QCoro::Task<ReceiptLogos> loadLogos(
    ImageDownloader* downloader, BusinessInfoData business, double receiptSize, double scannerSize)
{
    ReceiptLogos logos;
    if (receiptSize > 0)
        logos.receipt = co_await loadLogo(
            downloader, business.thermalInvoiceLogo, isOn(business.showThermalInvoiceLogo), receiptSize);
    if (scannerSize > 0)
        logos.scanner = co_await loadLogo(
            downloader, business.invoiceScannerLogo, isOn(business.showInvoiceScannerLogo), scannerSize);
    co_return logos;
}

void appendFooter(
    ThermerWidgetList& widgets, const std::shared_ptr<const ThermerImage>& scannerLogo, const QString& credit)
{
    appendLogo(widgets, scannerLogo, 1);
    widgets.append(text(credit, 22, true, TextAlign::center));
    widgets.append(sizedBox(200));
}

// The gap and footer are added even when the note is switched off.
void appendNoteAndFooter(ThermerWidgetList& widgets, const BusinessInfoData& business, const S& s,
    const std::shared_ptr<const ThermerImage>& scannerLogo, const QString& credit, TextAlign noteAlign)
{
    if (isOn(business.showNote))
        widgets.append(text(noteLine(business, s), 24, false, noteAlign));
    widgets.append(sizedBox(16));
    appendFooter(widgets, scannerLogo, credit);
}

void appendTitle(ThermerWidgetList& widgets, const QString& title, bool is58mm)
{
    widgets.append(sizedBox(16));
    widgets.append(text(title.toUpper(), is58mm ? 36 : 48, true, TextAlign::center));
    widgets.append(sizedBox(16));
}

// On 58 mm paper the totals come first, then a divider and the payment. On 80 mm paper both share
// one row, the payment centred on its side, with flex values of 4 and 6.
ThermerWidgetList totalsAndPayment(
    bool is58mm, const ThermerWidgetPtr& totals, const ThermerWidgetPtr& payment)
{
    if (is58mm)
        return { totals, ThermerDivider::horizontal(), payment };
    return { std::make_shared<const ThermerRow>(
        ThermerWidgetList { std::make_shared<const ThermerExpanded>(
                                std::make_shared<const ThermerAlign>(payment, ThermerAlignment::center), 4),
            std::make_shared<const ThermerExpanded>(totals, 6) },
        ThermerMainAxisAlignment::start) };
}

ThermerLayout receiptLayout(ThermerWidgetList widgets, bool is58mm, bool isRtl)
{
    return ThermerLayout(std::move(widgets), is58mm ? PaperSize::mm58() : PaperSize::mm80(),
        isRtl ? Qt::RightToLeft : Qt::LeftToRight);
}

// Sends finished bytes and reports the outcome. Without lines the writer is not called at all. An
// exception thrown by the writer is not caught here and reaches the caller; only a false result is
// shown as an error.
QCoro::Task<void> sendReceipt(
    PrintFeedback* feedback, PrintWriter write, QByteArray bytes, bool hasLines, bool announceSuccess)
{
    if (!hasLines) {
        if (feedback)
            feedback->showToast(QStringLiteral("No Product Found"));
        co_return;
    }
    const bool written = co_await write(bytes);
    // Checked after the write, so a receipt prints even when there is nobody to notify.
    if (!feedback)
        co_return;
    if (!written)
        feedback->showError(QStringLiteral("Failed to send receipt to printer"));
    else if (announceSuccess)
        feedback->showSuccess(QStringLiteral("Successfully Printed"));
}

} // namespace orvella::printing::receipt
