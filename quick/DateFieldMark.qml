import QtQuick
import QtQuick.Controls

// The mark of a DateField whose text is refused: "!" before the calendar button, the reason as its tooltip.
// It follows what the text reads as while it is typed, as the preview does.
Label {
    required property Item field
    required property Item button
    objectName: "refusedMark"
    visible: field.input.markReason.length > 0
    // The room the field keeps for it: the button's and its own.
    onVisibleChanged: button.markWidth = visible ? width : 0
    onWidthChanged: if (visible) button.markWidth = width
    Component.onCompleted: button.markWidth = visible ? width : 0
    x: field._rtl ? button.x + button.width : button.x - width
    y: (field.height - height) / 2
    leftPadding: 3
    rightPadding: 3
    text: "!"
    font.bold: true
    color: field.palette.base.hslLightness < 0.5 ? "#ff8a80" : "#b71c1c"
    Accessible.name: field.input.markReason
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: field.input.markReason
}
