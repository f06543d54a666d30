#pragma once

#include "core/platform/html_to_pdf.h"

#include <QStringList>

#include <optional>

namespace orvella::fakes {

// Records the HTML, page layout and allowed origin it is given and answers `pdf`, or throws
// PlatformError(failure) when set.
class FakeHtmlToPdf final : public HtmlToPdf
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeHtmlToPdf)
public:
    using HtmlToPdf::HtmlToPdf;
    QCoro::Task<QByteArray> render(QString html, QPageLayout layout, QUrl allowedOrigin = {}) override;

    QStringList documents;
    QList<QPageLayout> layouts;
    QList<QUrl> origins;
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n%%EOF\n");
    std::optional<QString> failure;
};

} // namespace orvella::fakes
