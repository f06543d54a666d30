#pragma once

#include <QWidget>

class QLabel;

namespace orvella {

class AuthPicture;

// One onboarding page: the picture (fitted into 250 high and 150 narrower than the page), the
// title (small headline, weight 600) and the description (large body, #4D4D4D, at most five
// lines, cut with an ellipsis), all centred.
class OnBoardSlide final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnBoardSlide)
public:
    OnBoardSlide(const QString& icon, const QString& title, const QString& description, QWidget* parent = nullptr);

    QString title() const;
    QString description() const { return m_fullDescription; }
    // New texts for the slide (the language changed).
    void setTexts(const QString& title, const QString& description);
    // The description as shown (possibly cut).
    QString shownDescription() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    AuthPicture* m_picture;
    QLabel* m_title;
    QLabel* m_description;
    QString m_fullDescription;
};

} // namespace orvella
