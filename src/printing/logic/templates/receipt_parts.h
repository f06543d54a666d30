#pragma once

#include "core/json/json_number.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/engine/thermer_image.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_text.h"
#include "printing/logic/engine/thermer_widget.h"
#include "printing/logic/templates/receipt_context.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The pieces the four receipts share: paper and switches of the business, logos, texts in the
// receipt face, numbers, dates, payment names and the printer bytes of a finished layout.
namespace orvella::printing::receipt {

// 80 mm paper when the business's "invoice_size" is "3_inch_80mm"; anything else, or no
// business data, is 58 mm.
bool is58mm(const BusinessInformationModel& business);

// A header switch of the business counts as on only when it equals 1.
bool isOn(const std::optional<JsonNumber>& value);
bool isOn(const std::optional<qint64>& value);

// The number as 0 when absent.
double orZero(const std::optional<JsonNumber>& value);

// A logo at the server's root address followed by path, drawn size x size; none when it is
// not shown, there is no path or downloader, or it cannot be fetched or decoded.
QCoro::Task<std::shared_ptr<const ThermerImage>> loadLogo(
    ImageDownloader* downloader, std::optional<QString> path, bool shown, double size);

// A text in the receipt face: weight 700 when bold, else 500.
ThermerWidgetPtr text(
    const QString& content, double size = 24, bool bold = false, TextAlign align = TextAlign::left);
// The receipt face at weight 500 (the cells of item rows).
ThermerWidgetPtr cell(const QString& content, double size, TextAlign align = TextAlign::left);
ThermerWidgetPtr sizedBox(double height);

// "#,###.##" of en_US: grouped by three with ",", at most two decimals, no trailing zeros
// (1234.5 -> "1,234.5", 1500 -> "1,500", 0 -> "0"), rounded half away from zero.
QString grouped(double value);
// Exactly two decimals, no grouping ("1234.50").
QString fixed2(double value);
// The number as the server sent it: 2 -> "2", 2.5 -> "2.5", 2.0 -> "2.0".
QString plain(const JsonNumber& value);

// The font size of an item name by its length in characters: 16 or fewer, 17-25, 26-40, 41
// or more give short, medium, long and longest.
double nameSize(const QString& name, double shortName, double medium, double longName, double longest);

// A server date-time as written ("2024-01-15T15:04:00.000000Z", "2024-01-15 15:04:00",
// "2024-01-15"), its zone ignored so that it shows as written; none when it does not read.
std::optional<QDateTime> parseServerDateTime(const std::optional<QString>& text);

// Dates and times in the current message locale: the numeric date with a four-digit year
// ("1/15/2024" in English), the hour and minute ("3:04 PM"), and a fixed pattern whose month
// names and day-period marker are the locale's.
QString localeDate(const QDate& date);
QString localeTime(const QTime& time);
QString localePattern(const QDateTime& dateTime, const QString& pattern);

// The name of one payment: Cash, Cheques or Wallet by its transaction type, else its
// payment type's name, else "n/a".
QString paymentLabel(const sales::PaymentsTransaction& payment, const S& s);

// The printer bytes of a receipt once its layout is built (see receiptBytes).
QCoro::Task<QByteArray> layoutBytes(QCoro::Task<ThermerLayout> layout, QString failure);

// The printer bytes of a rendered receipt: one column bit image in 24-dot bands and the cut.
// A bitmap that did not come out fails with failure as its text.
QByteArray receiptBytes(const QImage& bitmap, const QString& failure);

// A loaded logo centred, followed by a gap of gapAfter; nothing without a logo.
void appendLogo(ThermerWidgetList& widgets, const std::shared_ptr<const ThermerImage>& logo, double gapAfter);

// Two texts at the ends of one row.
ThermerWidgetPtr spacedRow(ThermerWidgetList children);

// The note line of the business: its label (else "Note") + ": " + its note.
QString noteLine(const BusinessInfoData& business, const S& s);

// The business's gratitude message, bold and centred, when it shows one.
void appendGratitude(ThermerWidgetList& widgets, const BusinessInfoData& business);
// The time of the server's record as "M/d/yyyy h:mm AP", centred; nothing when it does not read.
void appendRecordTime(ThermerWidgetList& widgets, const std::optional<QString>& serverTime);

// Who made a receipt's record: "Admin" for the shop's owner, else the user's name; empty
// without a user.
template <class User>
QString madeBy(const std::optional<User>& user)
{
    if (!user)
        return QString();
    return user->role == QStringLiteral("shop-owner") ? QStringLiteral("Admin") : user->name.value_or(QString());
}

// The receipt's own logo and the scanner logo, loaded one after the other, each drawn
// size x size; a size of 0 loads none.
struct ReceiptLogos {
    std::shared_ptr<const ThermerImage> receipt;
    std::shared_ptr<const ThermerImage> scanner;
};
QCoro::Task<ReceiptLogos> loadLogos(
    ImageDownloader* downloader, BusinessInfoData business, double receiptSize, double scannerSize);

// The end of a receipt: the scanner logo (when loaded) with a gap of 1, the credit line in
// bold 22 px, centred, and 200 px of blank paper.
void appendFooter(ThermerWidgetList& widgets, const std::shared_ptr<const ThermerImage>& scannerLogo,
    const QString& credit);
// The close of a receipt: the business's note line (when it shows one) in the 24 px receipt
// text in noteAlign, a gap of 16 and the footer.
void appendNoteAndFooter(ThermerWidgetList& widgets, const BusinessInfoData& business, const S& s,
    const std::shared_ptr<const ThermerImage>& scannerLogo, const QString& credit,
    TextAlign noteAlign = TextAlign::left);
// The credit line of the purchase, due and stock receipts.
inline constexpr char kHouseCredit[] = "Powered by Quenmark CRM";

// A receipt's title under its header: in capitals, bold, 36 px on 58 mm and 48 px on 80 mm,
// centred, with a gap of 16 above and below.
void appendTitle(ThermerWidgetList& widgets, const QString& title, bool is58mm);

// The totals and the payment text: on 58 mm one under the other with a rule between; on 80 mm
// the payment, centred, in two fifths of the width beside the totals.
ThermerWidgetList totalsAndPayment(
    bool is58mm, const ThermerWidgetPtr& totals, const ThermerWidgetPtr& payment);

// The layout of a receipt's elements on its paper and in its direction.
ThermerLayout receiptLayout(ThermerWidgetList widgets, bool is58mm, bool isRtl);

// Sends a built receipt: without lines only "No Product Found" shows; otherwise the bytes go
// to the printer and a write that went through shows "Successfully Printed" (when
// announceSuccess), one that failed "Failed to send receipt to printer".
QCoro::Task<void> sendReceipt(
    PrintFeedback* feedback, PrintWriter write, QByteArray bytes, bool hasLines, bool announceSuccess);

// The names of a record's payments joined with ", " (empty without payments).
QString paymentNames(const std::optional<QList<sales::PaymentsTransaction>>& payments, const S& s);

// A label and a grouped amount at the ends of a row, in the 24 px receipt text.
ThermerWidgetPtr amountRow(const QString& label, double value, bool bold = false);

// The branch a purchase or due receipt shows in its header.
struct ReceiptBranch {
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> address;
};

// The shop header of the purchase and due receipts, each line by its switch: the company
// name (bold 52/64 px), branchLabel + the branch's name, "Address: " + the branch's address
// or else the business's, "Mobile: " + the branch's phone or else the business's, and the
// VAT name (else "VAT Number") + ": " + the VAT number; all centred.
ThermerWidgetList shopHeader(const BusinessInfoData& business, const std::optional<ReceiptBranch>& branch,
    const QString& branchLabel, bool is58mm, const S& s);

// The lines of a receipt's details block. On 58 mm one under another: number, date (left out
// when null), party, phone, recorded by; on 80 mm three rows: [number, date], [party, time] and
// [phone, recorded by].
ThermerWidgetList detailRows(bool is58mm, const ThermerWidgetPtr& number, const ThermerWidgetPtr& date,
    const ThermerWidgetPtr& party, const ThermerWidgetPtr& time, const ThermerWidgetPtr& phone,
    const ThermerWidgetPtr& recordedBy);

// The details block of the purchase and due receipts. On 58 mm: number, then date and time on
// one line (only with a date), party, phone, recorded by; on 80 mm three rows: [number,
// date], [party, time] and [phone, recorded by]. Dates and times in the message locale.
ThermerWidgetList detailsSection(bool is58mm, const QString& number, const std::optional<QDateTime>& when,
    const QString& party, const QString& phone, const QString& recordedBy, const S& s);

} // namespace orvella::printing::receipt
