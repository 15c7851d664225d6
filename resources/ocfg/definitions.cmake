# ocfg4's own windows, compiled into ocfgres.dat after the shared dialogs.
list(APPEND OCFG_DEFINITIONS
  ocfg/main_window.json
  ocfg/entry_editor.json
  ocfg/entry_window.json
  ocfg/menu_chooser.json
  ocfg/passwords.json
  ocfg/file_window.json
  ocfg/menu_window.json
  ocfg/new_menu_window.json
  ocfg/rename_menu_window.json
  ocfg/system_settings_window.json
  ocfg/color_window.json
  ocfg/sort_window.json
)
