#pragma once

#include "catalogue/ui/widgets/catalogue_card_data.h"
#include "core/runtime/core_fwd.h"

#include <QFrame>

namespace orvella::catalogue {

// One card of the catalogue grid (objectName "catalogueCard"): the kind's icon, the title on
// one line cut with an ellipsis, an optional status line and badge, and either the Edit
// ("cardEditButton", tooltip "Edit") and Delete ("cardDeleteButton", tooltip "Delete", red)
// buttons or a menu button ("cardMenuButton") with the entries Edit and Delete. A click on the
// card outside its buttons emits tapped().
class CatalogueCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueCard)
public:
    struct Texts {
        QString edit = QStringLiteral("Edit");
        QString remove = QStringLiteral("Delete");
    };

    CatalogueCard(const CatalogueCardData& data, const QString& icon, bool menuStyle, const Texts& texts,
        QWidget* parent = nullptr);

    const CatalogueCardData& data() const { return m_data; }
    QString title() const;
    QString subtitle() const;

Q_SIGNALS:
    void tapped();
    void editRequested();
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CatalogueCardData m_data;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

} // namespace orvella::catalogue
