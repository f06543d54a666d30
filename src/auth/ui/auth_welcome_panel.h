#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace orvella {

class AuthPicture;

// The welcome side of the two-sided frame: a gradient panel (#3A5463 to #1A2A31, radius 20,
// white border at 12 %, soft shadow) with two faint circles under "WELCOME", "TO ORVELLA",
// the screen's description and the business picture. Narrow: smaller titles and picture,
// 20 pixels more above and below.
class AuthWelcomePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthWelcomePanel)
public:
    explicit AuthWelcomePanel(const QString& description, QWidget* parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return m_wide; }
    // The panel inside the outer margin.
    QRectF panelRect() const;
    QString description() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();

    bool m_wide = true;
    QVBoxLayout* m_column;
    QWidget* m_topSpace;
    QWidget* m_bottomSpace;
    QLabel* m_welcome;
    QLabel* m_to;
    QLabel* m_description;
    AuthPicture* m_picture;
};

} // namespace orvella
