"""Turns the tables that describe the instrument into the files that the editor and its tests are built from.

`reader` makes a `model.Instrument` of the tables; each module of `writers` makes some files of that.
"""
