#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

namespace Kalendo {

class hvDatePicker;
struct BoxReading;

/*!
 * A picker's typing help on its bound line edit: the preview while typing,
 * the rewrite in the picker's style when editing finishes, the mark on a
 * text that is no date. Everything it gives the box (the mark, a tooltip, an
 * accessible description) it takes back, and the host's own come back.
 */
class TypingHelp : public QObject
{
    Q_OBJECT
public:
    explicit TypingHelp(hvDatePicker *picker);
    ~TypingHelp() override;

    //! Helps \a edit from now on; nullptr: no box.
    void attach(QLineEdit *edit);
    //! Editing of the box finished: rewrite a date, or mark the text.
    void finishEditing();
    //! Marks the box with \a reason as a refused text is marked, until the next correction.
    void markText(const QString &reason);

    //! The preview window (objectName "typingPreview"), created on first use.
    QLabel *preview() const { return m_preview; }
    bool isMarked() const { return m_mark; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);
    QString previewText(const BoxReading &reading) const;
    //! The time a typed text is written with.
    QTime writtenTime(const BoxReading &reading) const;
    void showPreview(const QString &text);
    //! Puts the preview below the box; \a show: also shows it, else only a visible one moves.
    void placePreview(bool show = false);
    void hidePreview();
    void mark(const QString &reason);
    void clearMark();
    //! \a toolTip: none keeps the box's own.
    void setBoxTexts(const std::optional<QString> &toolTip, const QString &description);
    void restoreBoxTexts();

    hvDatePicker *m_picker;
    QPointer<QLineEdit> m_edit;
    QObject *m_editObject = nullptr;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QLabel> m_preview;
    // The box's window, watched while the preview has been shown: the preview follows its moves.
    QPointer<QWidget> m_window;
    QPointer<QAction> m_mark;
    bool m_boxTextsSaved = false;
    // The user typed since the box was last written by code: only then does finishing an edit rewrite.
    bool m_typed = false;
    // The time of the text last written by code, which a day typed alone keeps.
    QTime m_shownTime;
    QString m_hostToolTip;
    QString m_hostDescription;
};

} // namespace Kalendo
