#pragma once

#include "platform/FixedLayout.h"

#include <QDialog>
#include <QTimer>

namespace Kalendo {

/*!
 * The demo's one form. Everything on it comes from its form description:
 * the text box, the Exit button and the picker with its stored settings.
 * A QDialog so that the Exit button can be the default button (Enter).
 */
class frmDemo : public QDialog
{
    Q_OBJECT
public:
    //! Builds the form from the description at \a path; FormDescriptionError on failure.
    explicit frmDemo(const QString &path, QWidget *parent = nullptr);

    //! The description the demo reads when no other is named: beside the sources, else the built-in copy.
    static QString defaultFormPath();

    QString formPath() const { return m_path; }

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private Q_SLOTS:
    void Form_Load();
    void cmdOption_Click();

private:
    void centre();
    void centreInFrame();

    void translateCaptions();
    //! The places of the form description, grown where a text needs more room, mirrored right-to-left.
    void relayout();

    QString m_path;
    QTimer m_frameWatch;
    int m_frameWaits = 0;
    bool m_centredInFrame = false;
    FixedLayout m_layout;
};

} // namespace Kalendo
