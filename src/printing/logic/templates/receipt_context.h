#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>

namespace orvella::printing {

class ImageDownloader;
class PrintFeedback;

// The writer a receipt routine is given: it sends the bytes to the connected printer and
// completes with true when all of them were written.
using PrintWriter = std::function<QCoro::Task<bool>(QByteArray)>;

// What a receipt needs beyond its records: where its logos come from, the document language
// (right to left for the languages of rtlLang), the time it is printed at and the notices.
struct ReceiptContext {
    ImageDownloader* downloader = nullptr; // none: receipts print without logos
    QString documentLanguage = QStringLiteral("en");
    QDateTime now; // the stock list's date and time
    PrintFeedback* feedback = nullptr; // none: nothing is shown

    bool isRtl() const;
};

} // namespace orvella::printing
