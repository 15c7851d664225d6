@echo off
ocfg4.exe
