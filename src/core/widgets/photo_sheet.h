#pragma once

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace orvella {

// The "Choose Photo" sheet: a rounded card along the bottom of the window with a drag handle,
// the title and two options, "Gallery" ("photoGallery") then "Camera" ("photoCamera").
class PhotoSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoSheet)
public:
    enum class Source { Gallery, Camera };

    explicit PhotoSheet(QWidget* parent = nullptr);
    // The same sheet under another title ("Select Image Source").
    explicit PhotoSheet(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Opens the sheet over context's window; completes with the chosen source, or nothing
    // when it was closed without a choice (a tap outside, Escape).
    static QCoro::Task<std::optional<Source>> choose(QWidget* context);
    static QCoro::Task<std::optional<Source>> choose(QWidget* context, QString title);

Q_SIGNALS:
    void chosen(PhotoSheet::Source source);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella
