#pragma once

#include "core/widgets/widget_texts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

class QNetworkAccessManager;

namespace orvella {

class OverlayDialog;

struct ViewModalSheetOptions
{
    std::optional<QString> description;
    std::optional<QString> descriptionTitle; // the description box's caption; `descriptionText` when absent
    std::optional<QString> image;            // a server-relative picture path (or an "http" address)
    bool showImage = false;
    // Message texts (viewDetails and description of the message class).
    QString title = widget_texts::message(&S::viewDetails, "View Details");
    QString descriptionText = widget_texts::message(&S::description, "Description");
};

// The read-only details sheet: a drag handle, the title with a close button
// ("viewSheetClose"), the picture when asked for, one label-value row per entry of `details`
// in order (thin dividers between rows) and the green description box when there is a
// description.
class ViewDetailsSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewDetailsSheet)
public:
    ViewDetailsSheet(const QList<QPair<QString, QString>>& details,
                     const ViewModalSheetOptions& options, QNetworkAccessManager* network,
                     const QString& domain, QWidget* parent = nullptr);

    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _body = nullptr;
};

// Shows the details sheet along the bottom of `context`'s window and returns at once; tapping
// outside, Escape or the close button closes it. The picture is fetched from `domain` + path
// (APIConfig::domain() by default) with a plain request that carries no session token.
OverlayDialog* viewModalSheet(QWidget* context, const QList<QPair<QString, QString>>& details,
                              const ViewModalSheetOptions& options = {},
                              QNetworkAccessManager* network = nullptr, QString domain = {});

} // namespace orvella
