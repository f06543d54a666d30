#pragma once

#include "core/runtime/core_fwd.h"
#include "products/labels/logic/label_options.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace orvella::products::labels {

// The generator's "Information to show in labels" section, closed at first: a tick and a size
// field for each of the five lines, and the label size. Choosing a label size puts its
// starting sizes into all five size fields, over what was typed.
class LabelOptionsPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabelOptionsPanel)
public:
    LabelOptionsPanel(const S& s, QWidget* parent = nullptr);

    // The options as the panel shows them now.
    LabelOptions options() const;
    bool isOpen() const;
    void setOpen(bool open);

private:
    struct Entry
    {
        QCheckBox* shown = nullptr;
        QLineEdit* size = nullptr;
    };
    QWidget* entry(const QString& label, const char* name, Entry& out);
    void chooseLabelSize(const QString& key);

    QToolButton* m_header = nullptr;
    QWidget* m_content = nullptr;
    Entry m_code;
    Entry m_price;
    Entry m_name;
    Entry m_packageDate;
    Entry m_businessName;
    QComboBox* m_labelSize = nullptr;
    QString m_headerText;
};

} // namespace orvella::products::labels
