#pragma once
// Resource ids of the built-in pictures and the program icon.
#define IDI_PROGRAM        1
#define IDB_SPLASH       101   // Init background, 500 x 350
#define IDB_START_BACK   102   // start background placeholder, 868 x 524
#define IDB_BANNER       103   // banner placeholder, 365 x 95
#define IDB_STEP_BUTTON  104   // step button, 125 x 28
#define IDB_CLOSE_BUTTON 105   // close button, 77 x 25
#define IDB_LANG_BUTTON  106   // language button, 77 x 25
#define IDB_BOTTOM_STRIP 107   // bottom strip, 890 x 42
