#pragma once
// The application options of section "Option", with their defaults. Field
// names are the stored key names. The table that reads and writes them in
// their stored order is in OptionTable.h.
#include <cstdint>
#include <string>

namespace kelo {

struct Options {
    bool m_bRCGetFromVL{false};  // right click on the image picks the colour from the visible layers; off: from the edit layer
    bool m_bEnableTransValueEachPen{false};  // each pen keeps its own opacity
    bool m_bResetPaintStyleAtSelectPaintPen{false};  // choosing the fill pen resets its style to normal
    bool m_bResetPenEffectAfterDraw{false};  // after a stroke with a pen effect the effect returns to normal
    bool m_bSelectedAreaShare{false};  // layers share one selection
    bool m_bSaveWindowEverySize{false};  // window and bar state is stored per screen resolution
    bool m_bMainFramePreferablyActive{false};  // moving the mouse over the main window activates it
    bool m_bGetFromVisibleLayer{false};  // the colour-based selection tools read the composed visible layers instead of the edit layer
    bool m_bInvisibleLayerNotDraw{false};  // drawing on an invisible layer is refused
    bool m_bCtrlToMainFrame{false};  // pressing Ctrl while a floating window is active activates the main window
    bool m_bRDBLCGet{false};  // right double click picks the colour into the background colour
    bool m_bBackupUniqueName{false};  // each automatic backup gets a new file name
    std::int32_t m_nOptionCurSel{0};  // last page shown in the options dialog
    bool m_bKeloUniqueBoot{false};  // forbid a second running instance
    std::uint8_t m_btMarginType{1};  // margin around the image in the canvas window: 0 white and black mesh, 1 white and grey mesh, 2 white, 3 black, 4 grey
    bool m_bEnableSelectAutoCancel{false};  // choosing a drawing tool cancels the selection
    bool m_bEnableSameDefaultFolder{false};  // the open dialog starts in the folder used last time
    std::string m_strReadFolder{};  // that folder
    std::string m_SaveAsExt{};  // extension chosen last in the save-as dialog
    std::uint8_t pen_bezier_element{3};  // number of control points of the Bezier tool
    std::int32_t pen_bezier_precision{60};  // number of steps of a Bezier curve
    std::string m_SpiDir{};  // folder that holds the reader plug-ins
    bool enable_kel_nochange{false};  // saving a native-format document in another format keeps the document's working file name
    bool enable_line_cont{false};  // continuous-line mode of the line tool
    bool enable_paste_selpos{false};  // paste at the position of the current selection
    bool enable_rdrag_sel{false};  // right drag with a drawing tool makes a rectangle selection and starts repeated drawing
    bool enable_save_opened_wnd{false};  // reopen at start the windows that were open at the last exit
    bool enable_eunit_same_grid{false};  // edit unit equals the large grid
    bool enable_save_ok{false};  // ask before overwriting on save
    bool enable_fullcolor{true};  // show the canvas in 24-bit colour; applies at next start
    std::uint8_t grid_type{0};  // grid kind: 0 large grid (black and white dashes) plus small grid, 1 large grid as inverted dots only, 2 large grid as inverted lines only
    std::uint8_t pen_paint_grad{0};  // gradient kind of the fill pen
    std::uint8_t pen_paint_type{0};  // style of the fill pen
    bool enable_square{false};  // box and circle tools keep equal sides
    bool enable_optdlg_style{true};  // shape of the option bar: 0 wide (old), 1 slightly taller; applies at next start
    bool enable_laydlg_style{false};  // shape of the layer bar: 0 wide (old), 1 slightly taller
    bool enable_zoom_rect{false};  // the zoom tool zooms to a dragged rectangle
    bool enable_zoom_center{true};  // zooming keeps the view centre
    bool enable_scroll_center{false};  // the image may be scrolled until its border reaches the window centre
    std::uint8_t sel_rbutton_type{0};  // right click with a selection tool: 0 context menu inside, cancel outside; 1 cancel everywhere; 2 context menu everywhere
    std::uint8_t enable_paste_type{0};  // paste button of the main toolbar: 0 into the current image, 1 opens a new window
    bool enable_dlgbar_old{false};  // dialog bars take the height of the old toolbar shape; applies at next start
    bool enable_dialog_toolbar_old{false};  // old shape for toolbars inside floating windows
    bool enable_dialog_mini_title{false};  // floating windows have a small title bar
    bool enable_toolbar_old{false};  // old shape for docking toolbars
    std::uint8_t show_lastfile{10};  // number of entries of the recent-file list
    bool enable_radius{false};  // box and ellipse tools take the anchor as the centre
    bool enable_eunit_vsame{true};  // edit unit: width and height equal
    bool enable_grid_vsame{true};  // large grid: width and height equal
    std::uint8_t pen_width{1};  // pen width
    std::uint8_t pen_form{0};  // pen shape
    std::uint8_t pen_pattern{15};  // pen pattern
    std::uint8_t pen_slide{1};  // step by which the index-shift pen effect moves palette indices up or down
    std::uint8_t pen_box_circle{0};  // corner radius of rectangles
    std::uint8_t pen_prob{2};  // density of the spray tool
    bool enable_edit_unit{false};  // edit unit active
    std::int32_t eux{16};  // edit unit width
    std::int32_t euy{16};  // edit unit height
    std::uint8_t edit_unit_type{0};  // moving a selection in edit units: 0 relative to the start position, 1 absolute from 0,0
    bool enable_inside{false};  // box and ellipse tools keep the pen inside the dragged box
    bool enable_colorkey{false};  // a new selection leaves out the pixels of the background colour
    bool enable_colorkey2{false};  // dropping a floating selection leaves out its pixels of the background colour
    std::int32_t grid_small_col_ref{0};  // colour of the small grid, 0x00BBGGRR
    std::int32_t gird_big_col1_ref{0};  // first colour of the large grid, 0x00BBGGRR
    std::int32_t gird_big_col2_ref{0xFFFFFF};  // second colour of the large grid
    std::uint8_t grid_small{8};  // zoom factor from which the small grid is shown
    std::uint8_t grid_big{8};  // zoom factor from which the large grid is shown
    std::uint16_t grid_big_x{16};  // large grid width
    std::uint16_t grid_big_y{16};  // large grid height
    bool enable_autosizing{true};  // canvas windows resize to the image
    bool enable_autoscroll{true};  // automatic scrolling
    bool enable_save_window_status{true};  // restore toolbar and window state at start
    bool enable_window_full{false};  // new windows open maximised
    std::uint8_t sel_show_type{1};  // selection outline: 0 inverted dashes, 1 black and white dashes
    bool sel_show_animation{true};  // the selection outline is animated
    bool sel_draw_type{true};  // paint the outline again while drawing inside the selection
    std::uint8_t sel_set_type{0};  // selection mode: 0 new, 1 add, 2 subtract
    bool sel_clip{true};  // a selection never extends beyond the image
    bool enable_liner{false};  // linear interpolation when scaling and rotating
    std::int32_t backup_use{10};  // memory limit for the undo history of each image, in megabytes
    std::string BackupDir{};  // folder of the automatic backups
    bool backup_enable{false};  // automatic backup on
    std::int32_t backup_interval{10};  // minutes between automatic backups
};

} // namespace kelo
