<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>Demo</name>
    <message>
        <source>The demo cannot start.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>برنامهٔ نمایشی را نمی‌توان اجرا کرد.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>Kalendo::CalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>ماه قبل</translation>
    </message>
</context>
<context>
    <name>Kalendo::Custom</name>
    <message>
        <source>Custom</source>
        <translation>سفارشی</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>عنوان</translation>
    </message>
    <message>
        <source>Bound Control</source>
        <translation>کنترل متصل</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>قالب</translation>
    </message>
    <message>
        <source>0 - Short Date </source>
        <translation>‏0 - تاریخ کوتاه </translation>
    </message>
    <message>
        <source>1 - Med Date </source>
        <translation>‏1 - تاریخ متوسط </translation>
    </message>
    <message>
        <source>2 - Long Date </source>
        <translation>‏2 - تاریخ بلند </translation>
    </message>
    <message>
        <source>3 - Custom</source>
        <translation>‏3 - سفارشی</translation>
    </message>
    <message>
        <source>Return Time</source>
        <translation>بازگرداندن زمان</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>قالب زمان</translation>
    </message>
    <message>
        <source>Normal (3:00 PM)</source>
        <translation>‫۱۲ ساعته (⁦3:00 PM⁩)‬</translation>
    </message>
    <message>
        <source>Military (15:00)</source>
        <translation>‫۲۴ ساعته (15:00)‬</translation>
    </message>
    <message>
        <source>ERROR:  %1<byte value="xd"/>
%2</source>
        <translation>خطا:  %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>Kalendo::DateDelegate</name>
    <message>
        <source>The table did not take this value; it keeps its own</source>
        <translation>جدول این مقدار را نپذیرفت؛ مقدار خودش را نگه می‌دارد</translation>
    </message>
    <message>
        <source>%1: the table keeps its own value</source>
        <translation>%1: جدول مقدار خودش را نگه می‌دارد</translation>
    </message>
</context>
<context>
    <name>Kalendo::DayRules</name>
    <message>
        <source>Closed on Mondays</source>
        <translation>دوشنبه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Tuesdays</source>
        <translation>سه‌شنبه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Wednesdays</source>
        <translation>چهارشنبه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Thursdays</source>
        <translation>پنجشنبه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Fridays</source>
        <translation>جمعه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Saturdays</source>
        <translation>شنبه‌ها تعطیل است</translation>
    </message>
    <message>
        <source>Closed on Sundays</source>
        <translation>یکشنبه‌ها تعطیل است</translation>
    </message>
</context>
<context>
    <name>Kalendo::DemoDesign</name>
    <message>
        <source>Properties...</source>
        <translation>ویژگی‌ها...</translation>
    </message>
    <message>
        <source>The form was not saved.<byte value="xd"/>
%1</source>
        <translation>فرم ذخیره نشد.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Kalendo Demo</source>
        <translation>Kalendo Demo</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>تغییرات %1 ذخیره شود؟</translation>
    </message>
    <message>
        <source>%1 - %2 [design][*]</source>
        <translation>%1 - %2 [طراحی][*]</translation>
    </message>
</context>
<context>
    <name>Kalendo::MonthCalendar</name>
    <message>
        <source>marked</source>
        <translation>نشان‌دار</translation>
    </message>
    <message>
        <source>today</source>
        <translation>امروز</translation>
    </message>
    <message>
        <source>range start</source>
        <translation>آغاز بازه</translation>
    </message>
    <message>
        <source>in range</source>
        <translation>درون بازه</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>پایان بازه</translation>
    </message>
    <message>
        <source>Week %1</source>
        <translation>هفتهٔ %1</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerDesignerPlugin</name>
    <message>
        <source>Date picker: a calendar picture that writes the chosen date into a bound control</source>
        <translation>انتخابگر تاریخ: تصویر تقویمی که تاریخ انتخاب‌شده را در کنترل متصل می‌نویسد</translation>
    </message>
    <message>
        <source>Place it beside a line edit and name that control in ctlItem. At run time a left click opens the calendar dialog and writes the chosen date (and time) into the control&apos;s text. Right-click it and choose Custom Properties... to set it up on its page.</source>
        <translation>آن را کنار یک کادر متن بگذارید و نام آن کنترل را در ctlItem بنویسید. هنگام اجرا، کلیک چپ پنجرهٔ تقویم را باز می‌کند و تاریخ (و ساعت) انتخاب‌شده را در متن کنترل می‌نویسد. برای تنظیم آن در صفحهٔ خودش، روی آن راست‌کلیک کنید و «ویژگی‌های سفارشی...» را برگزینید.</translation>
    </message>
</context>
<context>
    <name>Kalendo::PickerTaskMenu</name>
    <message>
        <source>Change custom properties of &apos;%1&apos;</source>
        <translation>تغییر ویژگی‌های سفارشی «%1»</translation>
    </message>
    <message>
        <source>Custom Properties...</source>
        <translation>ویژگی‌های سفارشی...</translation>
    </message>
</context>
<context>
    <name>Kalendo::PropertyPageHost</name>
    <message>
        <source>Property Pages</source>
        <translation>صفحه‌های ویژگی</translation>
    </message>
    <message>
        <source>Property pages</source>
        <translation>صفحه‌های ویژگی</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>قبول</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>انصراف</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>اعمال</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>خطای %1: %2</translation>
    </message>
</context>
<context>
    <name>Kalendo::RangeBand</name>
    <message>
        <source>1 day</source>
        <translation>یک روز</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>ماه آینده</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>پیش‌تنظیم‌ها</translation>
    </message>
    <message>
        <source>Not a range</source>
        <translation>بازهٔ معتبری نیست</translation>
    </message>
    <message>
        <source>Outside %1 – %2</source>
        <translation>خارج از %1 – %2</translation>
    </message>
    <message>
        <source>%1 is closed</source>
        <translation>%1 تعطیل است</translation>
    </message>
    <message>
        <source>%1 is closed: %2</source>
        <translation>%1 تعطیل است: %2</translation>
    </message>
    <message>
        <source>At least 1 day</source>
        <translation>دست‌کم یک روز</translation>
    </message>
    <message>
        <source>At most 1 day</source>
        <translation>حداکثر یک روز</translation>
    </message>
    <message>
        <source>Choose the start</source>
        <translation>آغاز را انتخاب کنید</translation>
    </message>
    <message>
        <source>%1, %2 – choose the end</source>
        <translation>%1 %2 – پایان را انتخاب کنید</translation>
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
        <translation>پایان را انتخاب کنید</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n روز</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n days</source>
        <translation>
            <numerusform>دست‌کم %n روز</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At most %n days</source>
        <translation>
            <numerusform>حداکثر %n روز</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Kalendo::RangePick</name>
    <message>
        <source>Today</source>
        <translation>امروز</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>این هفته</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>هفت روز آینده</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>این ماه</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>ماه آینده</translation>
    </message>
</context>
<context>
    <name>Kalendo::TypingHelp</name>
    <message>
        <source>Not a time</source>
        <translation>زمان معتبری نیست</translation>
    </message>
    <message>
        <source>Not a date</source>
        <translation>تاریخ معتبری نیست</translation>
    </message>
    <message>
        <source>Before %1</source>
        <translation>پیش از %1</translation>
    </message>
    <message>
        <source>After %1</source>
        <translation>پس از %1</translation>
    </message>
    <message>
        <source>This day cannot be chosen</source>
        <translation>این روز را نمی‌توان انتخاب کرد</translation>
    </message>
    <message>
        <source>Before the start, %1</source>
        <translation>پیش از آغاز، %1</translation>
    </message>
    <message>
        <source>After the end, %1</source>
        <translation>پس از پایان، %1</translation>
    </message>
    <message>
        <source>Not a range: type the start, a dash, the end</source>
        <translation>بازهٔ معتبری نیست: آغاز، یک خط تیره و سپس پایان را بنویسید</translation>
    </message>
    <message>
        <source>%1 does not exist on %2; %3</source>
        <translation>ساعت %1 در %2 وجود ندارد؛ %3</translation>
    </message>
    <message>
        <source>today</source>
        <extracomment>Words for the date of today, as typed into a date box; alternatives separated by |</extracomment>
        <translation>امروز</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>فردا</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>دیروز</translation>
    </message>
    <message>
        <source>day after tomorrow</source>
        <extracomment>Words for the day after tomorrow, as typed into a date box; alternatives separated by |</extracomment>
        <translation>پس‌فردا|پس فردا|پسفردا</translation>
    </message>
    <message>
        <source>day before yesterday</source>
        <extracomment>Words for the day before yesterday, as typed into a date box; alternatives separated by |</extracomment>
        <translation>پریروز|پری‌روز</translation>
    </message>
    <message>
        <source>next</source>
        <extracomment>The word before (or after) a weekday&apos;s name that means its next one (&quot;next friday&quot;); alternatives separated by |</extracomment>
        <translation>آینده|بعد|بعدی</translation>
    </message>
    <message>
        <source>in</source>
        <extracomment>The word before a number of days, weeks, ... from today (&quot;in 2 weeks&quot;); alternatives separated by |</extracomment>
        <translation>ظرف|طی|در</translation>
    </message>
    <message>
        <source>w</source>
        <extracomment>The letters after +N that mean weeks, months and years (&quot;+2w&quot;), as typed; each its own string</extracomment>
        <translation>ه</translation>
    </message>
    <message>
        <source>m</source>
        <translation>م</translation>
    </message>
    <message>
        <source>y</source>
        <translation>س</translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>The letter after +N that means days (&quot;+2d&quot;), as typed</extracomment>
        <translation>ر</translation>
    </message>
    <message>
        <source>day|days</source>
        <extracomment>Words for days after a number (&quot;+3 days&quot;, &quot;in 3 days&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>روز|روزها</translation>
    </message>
    <message>
        <source>week|weeks</source>
        <extracomment>Words for weeks after a number (&quot;in 2 weeks&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>هفته|هفته‌ها</translation>
    </message>
    <message>
        <source>month|months</source>
        <extracomment>Words for months after a number (&quot;in 2 months&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>ماه|ماه‌ها</translation>
    </message>
    <message>
        <source>year|years</source>
        <extracomment>Words for years after a number (&quot;in 2 years&quot;), singular and plural; alternatives separated by |</extracomment>
        <translation>سال|سال‌ها</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <extracomment>Endings after a day&apos;s number (&quot;31st&quot;, &quot;1er&quot;); alternatives separated by |</extracomment>
        <translation>ام|اُم</translation>
    </message>
    <message>
        <source>There is no month %1; a year has %2</source>
        <extracomment>%1: a month&apos;s number as typed; %2: how many months the calendar&apos;s year has</extracomment>
        <translation>ماه %1 وجود ندارد؛ سال %2 ماه دارد</translation>
    </message>
    <message>
        <source>%1 has %2 days</source>
        <extracomment>%1: a month and its year (&quot;Esfand 1404&quot;); %2: its number of days</extracomment>
        <translation>%1 %2 روز دارد</translation>
    </message>
    <message>
        <source>Write the year with four digits</source>
        <translation>سال را چهاررقمی بنویسید</translation>
    </message>
    <message>
        <source>%1 or %2? Write the month&apos;s name, or %3</source>
        <extracomment>%1 and %2: the two days typed numbers can be (&quot;5 January&quot;, &quot;1 May&quot;); %3: the first as 2027-01-05</extracomment>
        <translation>%1 یا %2؟ نام ماه را بنویسید، یا %3</translation>
    </message>
    <message>
        <source>%1 is a %2</source>
        <extracomment>%1: a date without its weekday (&quot;December 31, 2026&quot;); %2: the weekday it falls on (&quot;Thursday&quot;)</extracomment>
        <translation>%1 %2 است</translation>
    </message>
</context>
<context>
    <name>Kalendo::UpDown</name>
    <message>
        <source>Next year</source>
        <translation>سال بعد</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>سال قبل</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmAbout</name>
    <message>
        <source>Separator</source>
        <translation>جداکننده</translation>
    </message>
    <message>
        <source>Product picture</source>
        <translation>تصویر محصول</translation>
    </message>
    <message>
        <source>Product title</source>
        <translation>نام محصول</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>نسخه</translation>
    </message>
    <message>
        <source>Rights notice</source>
        <translation>اطلاعیهٔ حقوق</translation>
    </message>
    <message>
        <source>Copyright (c) Halvane Software. All rights reserved.</source>
        <translation>حق نشر (c) Halvane Software. همهٔ حقوق محفوظ است.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>هشدار</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>قبول</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;اطلاعات سیستم...</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>اطلاعات سیستم</translation>
    </message>
    <message>
        <source>About Halvane DatePicker</source>
        <translation>دربارهٔ Halvane DatePicker</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>نسخهٔ %1.%2.%3</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>اطلاعات سیستم در حال حاضر در دسترس نیست</translation>
    </message>
</context>
<context>
    <name>Kalendo::frmDemo</name>
    <message>
        <source>Date</source>
        <translation>تاریخ</translation>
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
        <translation>سال</translation>
    </message>
    <message>
        <source>Year spinner</source>
        <translation>تغییردهندهٔ سال</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>تقویم</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>ساعت</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>دقیقه</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM یا PM</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>قبو&amp;ل</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;انصراف</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>امرو&amp;ز</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>لغو شد</translation>
    </message>
    <message>
        <source>Week numbers</source>
        <translation>شمارهٔ هفته‌ها</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>یادداشت</translation>
    </message>
    <message>
        <source>No day can be chosen</source>
        <translation>هیچ روزی را نمی‌توان انتخاب کرد</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between 1900 and 2100.</source>
        <translation>سال نامعتبر است!  سال باید بین 1900 و 2100 باشد.</translation>
    </message>
    <message>
        <source>Invalid year!  Year must be between %1 and %2.</source>
        <translation>سال نامعتبر است!  سال باید بین %1 و %2 باشد.</translation>
    </message>
</context>
<context>
    <name>Kalendo::hvDatePicker</name>
    <message>
        <source>Opens a calendar</source>
        <translation>تقویمی را باز می‌کند</translation>
    </message>
    <message>
        <source>Opens a calendar and writes the chosen date into %1</source>
        <translation>تقویمی را باز می‌کند و تاریخ انتخاب‌شده را در %1 می‌نویسد</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>تاریخی را انتخاب کنید</translation>
    </message>
</context>
</TS>
