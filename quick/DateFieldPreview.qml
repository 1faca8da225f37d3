import QtQuick
import QtQuick.Controls

// What a DateField's text will become, below the field while the user types.
Popup {
    required property Item field
    objectName: "preview"
    y: field.height + 2
    x: field._rtl ? field.width - implicitWidth : 0
    padding: 4
    visible: field.previewText.length > 0 && field.activeFocus
    closePolicy: Popup.NoAutoClose
    focus: false
    contentItem: Label {
        objectName: "previewLabel"
        text: field.previewText
    }
}
