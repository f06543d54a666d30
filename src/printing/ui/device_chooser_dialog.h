#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace orvella::printing {

class DeviceChooserModel;
class ThermalPrinter;

// The "Connect Your Device" dialog: a spinner while the adapter and the first scan start,
// then the named devices of the scan ("Searching for printers..." while there are none), each
// with "Click to connect", or "Connecting..." and a small spinner on the one being connected.
// "Scan Again" scans anew; "Cancel" closes it.
class DeviceChooserDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceChooserDialog)
public:
    explicit DeviceChooserDialog(ThermalPrinter& printer, QWidget* parent = nullptr);
    ~DeviceChooserDialog() override;

    DeviceChooserModel& model() const { return *m_model; }

private:
    void rebuild();
    void fitToContent();

    DeviceChooserModel* m_model;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};

// Shows the chooser over context's window (the active window when context is none or no
// widget) and completes when it closes: true after a connection.
QCoro::Task<bool> showDeviceChooser(ThermalPrinter& printer, QObject* context);

} // namespace orvella::printing
