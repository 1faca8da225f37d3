<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>Demo</name>
    <message>
        <source>The demo cannot start.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>تعذّر تشغيل العرض التوضيحي.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>Kalendo::CalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>الشهر السابق</translation>
    </message>
</context>
<context>
    <name>Kalendo::Custom</name>
    <message>
        <source>Custom</source>
        <translation>مخصص</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Bound Control</source>
        <translation>عنصر التحكم المرتبط</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>التنسيق</translation>
    </message>
    <message>
        <source>0 - Short Date </source>
        <translation>‏0 - تاريخ قصير </translation>
    </message>
    <message>
        <source>1 - Med Date </source>
        <translation>‏1 - تاريخ متوسط </translation>
    </message>
    <message>
        <source>2 - Long Date </source>
        <translation>‏2 - تاريخ طويل </translation>
    </message>
    <message>
        <source>3 - Custom</source>
        <translation>‏3 - مخصص</translation>
    </message>
    <message>
        <source>Return Time</source>
        <translation>إرجاع الوقت</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>تنسيق الوقت</translation>
    </message>
    <message>
        <source>Normal (3:00 PM)</source>
        <translation>‫نظام 12 ساعة (⁦3:00 PM⁩)‬</translation>
    </message>
    <message>
        <source>Military (15:00)</source>
        <translation>نظام 24 ساعة (15:00)</translation>
    </message>
    <message>
        <source>ERROR:  %1<byte value="xd"/>
%2</source>
        <translation>خطأ:  %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Kalendo::DateDelegate</name>
    <message>
        <source>The table did not take this value; it keeps its own</source>
        <translation>لم يقبل الجدول هذه القيمة، واحتفظ بقيمته</translation>
    </message>
    <message>
        <source>%1: the table keeps its own value</source>
        <translation>%1: يحتفظ الجدول بقيمته</translation>
    </message>
</context>
<context>
    <name>Kalendo::DayRules</name>
    <message>
        <source>Closed on Mondays</source>
        <translation>مغلق أيام الاثنين</translation>
    </message>
    <message>
        <source>Closed on Tuesdays</source>
        <translation>مغلق أيام الثلاثاء</translation>
    </message>
    <message>
        <source>Closed on Wednesdays</source>
        <translation>مغلق أيام الأربعاء</translation>
    </message>
    <message>
        <source>Closed on Thursdays</source>
        <translation>مغلق أيام الخميس</translation>
    </message>
    <message>
        <source>Closed on Fridays</source>
        <translation>مغلق أيام الجمعة</translation>
    </message>
    <message>
        <source>Closed on Saturdays</source>
        <translation>مغلق أيام السبت</translation>
    </message>
    <message>
        <source>Closed on Sundays</source>
        <translation>مغلق أيام الأحد</translation>
    </message>
</context>
<context>
    <name>Kalendo::DemoDesign</name>
    <message>
        <source>Properties...</source>
        <translation>الخصائص...</translation>
    </message>
    <message>
        <source>The form was not saved.<byte value="xd"/>
%1</source>
        <translation>لم يُحفظ النموذج.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Kalendo Demo</source>
        <translation>Kalendo Demo</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>هل تريد حفظ التغييرات في %1؟</translation>
    </message>
    <message>
        <source>%1 - %2 [design][*]</source>
        <translation>%1 - %2 [تصميم][*]</translation>
    </message>
</context>
<context>
    <name>Kalendo::MonthCalendar</name>
    <message>
        <source>marked</source>
        <translation>مميَّز</translation>
    </message>
    <message>
        <source>today</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>range start</source>
        <translation>بداية الفترة</translation>
    </message>
    <message>
        <source>in range</source>
        <translation>ضمن الفترة</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>نهاية الفترة</translation>
    </message>
    <message>
        <source>Week %1</source>
        <translation>الأسبوع %1</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerDesignerPlugin</name>
    <message>
        <source>Date picker: a calendar picture that writes the chosen date into a bound control</source>
        <translation>منتقي التاريخ: صورة تقويم تكتب التاريخ المختار في عنصر تحكم مرتبط</translation>
    </message>
    <message>
        <source>Place it beside a line edit and name that control in ctlItem. At run time a left click opens the calendar dialog and writes the chosen date (and time) into the control&apos;s text. Right-click it and choose Custom Properties... to set it up on its page.</source>
        <translation>ضعه بجوار مربع نص واكتب اسم عنصر التحكم ذلك في ctlItem. عند التشغيل، يفتح النقر بزر الماوس الأيسر نافذة التقويم ويكتب التاريخ (والوقت) المختار في نص عنصر التحكم. لإعداده في صفحته، انقر عليه بزر الماوس الأيمن واختر «خصائص مخصصة...».</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerTaskMenu</name>
    <message>
        <source>Change custom properties of &apos;%1&apos;</source>
        <translation>تغيير الخصائص المخصصة لـ«%1»</translation>
    </message>
    <message>
        <source>Custom Properties...</source>
        <translation>خصائص مخصصة...</translation>
    </message>
</context>
<context>
    <name>Kalendo::PropertyPageHost</name>
    <message>
        <source>Property Pages</source>
        <translation>صفحات الخصائص</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>صفحات الخصائص</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>تطبيق</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>خطأ %1: %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::RangeBand</name>
    <message>
        <source>1 day</source>
        <translation>يوم واحد</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>الشهر القادم</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>اختيارات جاهزة</translation>
    </message>
    <message>
        <source>Not a range</source>
        <translation>ليست فترة صالحة</translation>
    </message>
    <message>
        <source>Outside %1 – %2</source>
        <translation>خارج الفترة %1 – %2</translation>
    </message>
    <message>
        <source>%1 is closed</source>
        <translation>%1 مغلق</translation>
    </message>
    <message>
        <source>%1 is closed: %2</source>
        <translation>%1 مغلق: %2</translation>
    </message>
    <message>
        <source>At least 1 day</source>
        <translation>يوم واحد على الأقل</translation>
    </message>
    <message>
        <source>At most 1 day</source>
        <translation>يوم واحد على الأكثر</translation>
    </message>
    <message>
        <source>Choose the start</source>
        <translation>اختر البداية</translation>
    </message>
    <message>
        <source>%1, %2 – choose the end</source>
        <translation>%1 %2 – اختر النهاية</translation>
    </message>
    <message>
        <source>%1 – %2, %3 · %4</source>
        <translation>%1 – %2 %3 · %4</translation>
    </message>
    <message>
        <source>%1, %2 – %3, %4 · %5</source>
        <translation>%1 %2 – %3 %4 · %5</translation>
    </message>
    <message>
        <source>Choose the end</source>
        <translation>اختر النهاية</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n يوم</numerusform>
            <numerusform>يوم واحد</numerusform>
            <numerusform>يومان</numerusform>
            <numerusform>%n أيام</numerusform>
            <numerusform>%n يومًا</numerusform>
            <numerusform>%n يوم</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n days</source>
        <translation>
            <numerusform>%n يوم على الأقل</numerusform>
            <numerusform>يوم واحد على الأقل</numerusform>
            <numerusform>يومان على الأقل</numerusform>
            <numerusform>%n أيام على الأقل</numerusform>
            <numerusform>%n يومًا على الأقل</numerusform>
            <numerusform>%n يوم على الأقل</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %n days</source>
        <translation>
            <numerusform>%n يوم على الأكثر</numerusform>
            <numerusform>يوم واحد على الأكثر</numerusform>
            <numerusform>يومان على الأكثر</numerusform>
            <numerusform>%n أيام على الأكثر</numerusform>
            <numerusform>%n يومًا على الأكثر</numerusform>
            <numerusform>%n يوم على الأكثر</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Kalendo::RangePick</name>
    <message>
        <source>Today</source>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>هذا الأسبوع</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>الأيام السبعة القادمة</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>هذا الشهر</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>الشهر القادم</translation>
    </message>
</context>
<context>
    <name>Kalendo::TypingHelp</name>
    <message>
        <source>Not a time</source>
        <translation>ليس وقتًا صالحًا</translation>
    </message>
    <message>
        <source>Not a date</source>
        <translation>ليس تاريخًا صالحًا</translation>
    </message>
    <message>
        <source>Before %1</source>
        <translation>قبل %1</translation>
    </message>
    <message>
        <source>After %1</source>
        <translation>بعد %1</translation>
    </message>
    <message>
        <source>This day cannot be chosen</source>
        <translation>لا يمكن اختيار هذا اليوم</translation>
    </message>
    <message>
        <source>Before the start, %1</source>
        <translation>قبل البداية، %1</translation>
    </message>
    <message>
        <source>After the end, %1</source>
        <translation>بعد النهاية، %1</translation>
    </message>
    <message>
        <source>Not a range: type the start, a dash, the end</source>
        <translation>ليست فترة صالحة: اكتب البداية ثم شرطة ثم النهاية</translation>
    </message>
    <message>
        <source>%1 does not exist on %2; %3</source>
        <translation>الساعة %1 غير موجودة في %2؛ %3</translation>
    </message>
    <message>
        <source>today</source>
        <extracomment>Words for the date of today, as typed into a date box; alternatives separated by |</extracomment>
        <translation>اليوم</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>غدا|غدًا|الغد</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>أمس|الأمس|البارحة</translation>
    </message>
    <message>
        <source>day after tomorrow</source>
        <extracomment>Words for the day after tomorrow, as typed into a date box; alternatives separated by |</extracomment>
        <translation>بعد غد|بعد الغد</translation>
    </message>
    <message>
        <source>day before yesterday</source>
        <extracomment>Words for the day before yesterday, as typed into a date box; alternatives separated by |</extracomment>
        <translation>أول أمس|أول من أمس|قبل أمس</translation>
    </message>
    <message>
        <source>next</source>
        <extracomment>The word before (or after) a weekday&apos;s name that means its next one (&quot;next friday&quot;); alternatives separated by |</extracomment>
        <translation>القادم|القادمة|المقبل|المقبلة|التالي</translation>
    </message>
    <message>
        <source>in</source>
        <extracomment>The word before a number of days, weeks, ... from today (&quot;in 2 weeks&quot;); alternatives separated by |</extracomment>
        <translation>بعد|خلال</translation>
    </message>
    <message>
        <source>w</source>
        <extracomment>The letters after +N that mean weeks, months and years (&quot;+2w&quot;), as typed; each its own string</extracomment>
        <translation>أ</translation>
    </message>
    <message>
        <source>m</source>
        <translation>ش</translation>
    </message>
    <message>
        <source>y</source>
        <translation>س</translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>The letter after +N that means days (&quot;+2d&quot;), as typed</extracomment>
        <translation>ي</translation>
    </message>
    <message>
        <source>day|days</source>
        <extracomment>Words for days after a number (&quot;+3 days&quot;, &quot;in 3 days&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>يوم|يومًا|أيام</translation>
    </message>
    <message>
        <source>week|weeks</source>
        <extracomment>Words for weeks after a number (&quot;in 2 weeks&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>أسبوع|أسبوعًا|أسابيع</translation>
    </message>
    <message>
        <source>month|months</source>
        <extracomment>Words for months after a number (&quot;in 2 months&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>شهر|شهرًا|أشهر|شهور</translation>
    </message>
    <message>
        <source>year|years</source>
        <extracomment>Words for years after a number (&quot;in 2 years&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>سنة|سنوات|عام|عامًا|أعوام</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <extracomment>Endings after a day&apos;s number (&quot;31st&quot;, &quot;1er&quot;); alternatives separated by |</extracomment>
        <translation>st|nd|rd|th</translation>
    </message>
    <message>
        <source>There is no month %1; a year has %2</source>
        <extracomment>%1: a month&apos;s number as typed; %2: how many months the calendar&apos;s year has</extracomment>
        <translation>لا يوجد شهر %1؛ السنة فيها %2 شهرًا</translation>
    </message>
    <message>
        <source>%1 has %2 days</source>
        <extracomment>%1: a month and its year (&quot;Esfand 1404&quot;); %2: its number of days</extracomment>
        <translation>%1 فيه %2 يومًا</translation>
    </message>
    <message>
        <source>Write the year with four digits</source>
        <translation>اكتب السنة بأربعة أرقام</translation>
    </message>
    <message>
        <source>%1 or %2? Write the month&apos;s name, or %3</source>
        <extracomment>%1 and %2: the two days typed numbers can be (&quot;5 January&quot;, &quot;1 May&quot;); %3: the first as 2027-01-05</extracomment>
        <translation>%1 أم %2؟ اكتب اسم الشهر، أو %3</translation>
    </message>
    <message>
        <source>%1 is a %2</source>
        <extracomment>%1: a date without its weekday (&quot;December 31, 2026&quot;); %2: the weekday it falls on (&quot;Thursday&quot;)</extracomment>
        <translation>%1 يوافق يوم %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::UpDown</name>
    <message>
        <source>Next year</source>
        <translation>السنة التالية</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>السنة السابقة</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmAbout</name>
    <message>
        <source>Separator</source>
        <translation>فاصل</translation>
    </message>
    <message>
        <source>Product picture</source>
        <translation>صورة المنتج</translation>
    </message>
    <message>
        <source>Product title</source>
        <translation>اسم المنتج</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>Rights notice</source>
        <translation>إشعار الحقوق</translation>
    </message>
    <message>
        <source>Copyright (c) Halvane Software. All rights reserved.</source>
        <translation>حقوق النشر (c) Halvane Software. جميع الحقوق محفوظة.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>معلومات &amp;النظام...</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>معلومات النظام</translation>
    </message>
    <message>
        <source>About Halvane DatePicker</source>
        <translation>حول Halvane DatePicker</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>الإصدار %1.%2.%3</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>معلومات النظام غير متاحة حاليًا</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmDemo</name>
    <message>
        <source>Date</source>
        <translation>التاريخ</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>خر&amp;وج</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmHVCalendar</name>
    <message>
        <source>Year</source>
        <translation>السنة</translation>
    </message>
    <message>
        <source>Year spinner</source>
        <translation>أداة تغيير السنة</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>التقويم</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>الساعة</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>الدقيقة</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM أو PM</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>مو&amp;افق</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;إلغاء</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>اليو&amp;م</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>تم الإلغاء</translation>
    </message>
    <message>
        <source>Week numbers</source>
        <translation>أرقام الأسابيع</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ملاحظة</translation>
    </message>
    <message>
        <source>No day can be chosen</source>
        <translation>لا يمكن اختيار أي يوم</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between 1900 and 2100.</source>
        <translation>سنة غير صالحة!  يجب أن تكون السنة بين 1900 و2100.</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between %1 and %2.</source>
        <translation>سنة غير صالحة!  يجب أن تكون السنة بين %1 و%2.</translation>
    </message>
</context>
<context>
    <name>Kalendo::hvDatePicker</name>
    <message>
        <source>Opens a calendar</source>
        <translation>يفتح تقويمًا</translation>
    </message>
    <message>
        <source>Opens a calendar and writes the chosen date into %1</source>
        <translation>يفتح تقويمًا ويكتب التاريخ المختار في %1</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>اختر تاريخًا</translation>
    </message>
</context>
</TS>
