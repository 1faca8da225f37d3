#pragma once

#include <Kalendo/hvDatePicker.h>
#include <Kalendo/kalendo_export.h>

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

namespace Kalendo {

/*!
 * Shows and edits dates in item views and mapped forms, keeping an empty
 * (SQL NULL) value empty.
 *
 * Cells holding a QDate, a QDateTime or ISO 8601 text ("2024-03-31",
 * "2024-03-31T10:00:00") are shown in the style of the delegate's template
 * picker (hvFormat, sCustom, UseTime, TimeFormat); a null value shows empty;
 * any other text is shown as it is and never rewritten unless edited.
 *
 * The editor is a line edit (its focus widget, objectName "dateText") with a
 * picker beside it ("datePicker"): F4 and Alt+Down open the calendar dialog,
 * Enter and Tab commit, wherever the focus is in the editor. Esc drops the
 * editor's text and leaves the model's other unsaved edits alone.
 * With typing help (on by default) a text that is no date or lies outside the
 * range stays in the editor, marked with the reason, and never reaches the
 * model. An emptied text writes a null QVariant; an editor closed without a
 * change writes nothing. A date is written as a QDate, with UseTime as a
 * QDateTime: the valid local moment of the wall-clock time, as picked()
 * carries it (02:30 on a night the clocks jump from 02:00 to 03:00 is 03:30).
 * A model refusing the value (setData() returning false) keeps its value; the
 * editor stays open and says so, or, when the view closes it, a message box
 * does, with the model's own reason when setRefusalReason() gives a way to
 * ask for it (<Kalendo/SqlRefusalReason.h> has one for Qt SQL's models).
 *
 * A changed value keeps the cell's form: a QDate, a QDateTime in its own zone
 * or offset (shown in local time), ISO text in its own form; changing the day alone
 * keeps the cell's time. A persistent editor commits every finished edit; a
 * text that is no date in an editor the view closes is told in a message box.
 *
 * In a QDataWidgetMapper (mapper.setItemDelegate(new DateDelegate(&mapper)))
 * a mapped hvDatePicker shows the column through its bound control (NULL
 * empties it, a text that is no date is shown as it is, marked), and every
 * change of its date (a pick, an edit finished) is committed at once, without
 * waiting for the picker to lose the focus. A box still holding what the record
 * showed writes nothing.
 */
class KALENDO_EXPORT DateDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DateDelegate(QObject *parent = nullptr);
    ~DateDelegate() override;

    /*!
     * The picker whose settings the delegate shows and edits with. Set its
     * properties directly; typingHelp is on. It is never shown.
     */
    hvDatePicker &templatePicker() const;
    //! Copies \a picker's settings (style, time, range, typing help, closed weekdays, marked dates) into
    //! templatePicker(); only the host's day rule function is shared.
    void setTemplatePicker(const hvDatePicker &picker);

    //! Asked right after \a model refused a value for \a index; its text, when not empty, is shown
    //! after the delegate's own message. Not asked when the cell was not editable.
    using RefusalReason = std::function<QString(const QAbstractItemModel &model, const QModelIndex &index)>;
    void setRefusalReason(RefusalReason reason);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Kalendo
