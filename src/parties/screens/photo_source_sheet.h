#pragma once

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace orvella::parties {

// The "Select Profile Photo" sheet along the bottom of the window: a drag handle, the title,
// and the choices "Camera" ("photoCamera") and "Gallery" ("photoGallery").
class PhotoSourceSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoSourceSheet)
public:
    enum class Source { Camera, Gallery };

    explicit PhotoSourceSheet(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Opens the sheet over context's window; the chosen source, or none when it was closed
    // without a choice (a tap outside, Escape).
    static QCoro::Task<std::optional<Source>> choose(QWidget* context);

Q_SIGNALS:
    void chosen(int source);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella::parties
