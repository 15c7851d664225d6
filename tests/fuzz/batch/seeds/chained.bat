@echo off
second.exe %2 %1 %3 100%%
third.exe %0
rem done
CHDIR ..
cd
echo on
@x q
cdTG
d: