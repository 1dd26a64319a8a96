# Sources of this area, added to lumetra_core.
