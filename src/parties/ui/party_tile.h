#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "core/widgets/tap_card.h"

#include <QFrame>
#include <QImage>

class QLabel;
class QToolButton;

namespace orvella::parties {

using PartyPictureCache = orvella::PictureCache;

// One party of the list: the avatar (the picture, else the name's initial on a tint of the type
// colour), the name and the phone or type, the due or advance amount with its badge ("Due",
// "Advance" or "No Due"), and a menu with "View Details", "Edit" and a red "Delete". A click
// anywhere else reports tapped().
//
// Object names: "partyTileName", "partyTileSubtitle", "partyTileAmount", "partyTileBadge",
// "partyTileMenu", and the menu's actions "partyViewAction", "partyEditAction",
// "partyDeleteAction".
class PartyTile final : public TapCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyTile)
public:
    static constexpr int kMaxWidth = 340;
    static constexpr int kHeight = 78;
    static constexpr int kGap = 12;

    // pictures: where the avatar picture is fetched (may be null: the initial is shown).
    PartyTile(const Party& party, const QString& currency, PartyPictureCache* pictures, QWidget* parent = nullptr);

Q_SIGNALS:
    void viewRequested();
    void editRequested();
    void deleteRequested();

private:
    QToolButton* buildMenu();
};

// The tile's round avatar: a picture, or a letter in a colour on a light tint of it.
class PartyAvatar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyAvatar)
public:
    PartyAvatar(const QString& letter, const QColor& color, int diameter, QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    bool showsPicture() const { return !m_picture.isNull(); }
    QString letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    QColor m_color;
    QImage m_picture;
};

} // namespace orvella::parties
