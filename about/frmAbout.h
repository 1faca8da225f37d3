#pragma once

#include <kalendo_export.h>

#include "platform/FixedLayout.h"

#include "platform/Registry.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace Kalendo {

/*!
 * The library's About dialog: product picture, title, version, rights notice,
 * a warning, OK and "System Info...". Controls carry their names as
 * objectNames (the etched rule's two strokes are "Line1(0)" and "Line1(1)").
 * The dialog is fixed in size and opens at a fixed place on the screen, not
 * centred. Constructing it loads it (Form_Load runs).
 */
class KALENDO_EXPORT frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    /*!
     * Loads a fresh dialog, shows it modally over \a parent (the active
     * window when none is given) and unloads it when it closes, so the next
     * call loads it again.
     */
    static void ShowAboutbox(QWidget *parent = nullptr);

    /*!
     * Finds the system information tool through the registry
     * (HKEY_LOCAL_MACHINE) and starts it; when that fails, says
     * "System Information Is Unavailable At This Time".
     */
    void StartSysInfo();

    /*!
     * Reads the value \a SubKeyRef of the key \a KeyName below \a KeyRoot into
     * \a KeyVal: a text value as it stands, a 32-bit number as "&h" and
     * hexadecimal digits; another type leaves \a KeyVal as it was. Returns
     * false, with \a KeyVal empty, when the key or value is missing or the
     * value with its terminating zero is longer than 1024 bytes. Throws PlatformError 5 for a
     * value of size 0.
     */
    bool GetKeyValue(Registry::Hkey KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

    QLabel *picIcon() const { return m_picIcon; }
    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblVersion() const { return m_lblVersion; }
    QLabel *lblDescription() const { return m_lblDescription; }
    QLabel *lblDisclaimer() const { return m_lblDisclaimer; }
    QFrame *Line1(int index) const; //!< 0: the white lower stroke, 1: the grey upper one; nullptr otherwise
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdSysInfo() const { return m_cmdSysInfo; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    void relayout();

    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDescription = nullptr;
    QFrame *m_Line1[2] = {nullptr, nullptr};
    QLabel *m_lblDisclaimer = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
    FixedLayout m_layout;
};

} // namespace Kalendo
