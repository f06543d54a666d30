#pragma once

#include "core/runtime/core_fwd.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

class QBoxLayout;

// Small pieces of the party page.
namespace orvella::dues {

// The party's picture in a circle with a thin border, or its initials on a pale circle while
// there is none (or it cannot be had).
class PartyPicture final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyPicture)
public:
    PartyPicture(int size, PictureCache* pictures, QWidget* parent = nullptr);
    // An empty path shows the initials.
    void setParty(const QString& imagePath, const QString& initials);
    const QString& initials() const { return m_initials; }
    bool showsPicture() const { return !m_picture.isNull(); }
    QSize sizeHint() const override { return { m_size, m_size }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    PictureCache* m_pictures;
    QString m_initials;
    QString m_path;
    QImage m_picture;
};

// Two widgets side by side from a width of `threshold` (sharing it by their stretches), else
// one above the other; spacing between them either way.
class BreakRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BreakRow)
public:
    BreakRow(QWidget* first, QWidget* second, int threshold, int firstStretch, int secondStretch, int spacing,
        QWidget* parent = nullptr);
    bool isSideBySide() const { return m_sideBySide; }
    // Aligns the second widget at the end of the row while side by side.
    void setSecondAtEnd(bool atEnd) { m_secondAtEnd = atEnd; arrange(width(), true); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width, bool force);

    QWidget* m_first;
    QWidget* m_second;
    int m_threshold;
    int m_firstStretch;
    int m_secondStretch;
    bool m_sideBySide = true;
    bool m_secondAtEnd = false;
    QBoxLayout* m_layout;
};

} // namespace orvella::dues
