# Windows of this area, added to lumetra_windows.
