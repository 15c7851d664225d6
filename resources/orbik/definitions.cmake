# orbik's own windows and images, compiled into orbikres.dat after the shared dialogs.
list(APPEND ORBIK_DEFINITIONS
  orbik/main_window.json
  orbik/opener.json
  orbik/images.json
)
